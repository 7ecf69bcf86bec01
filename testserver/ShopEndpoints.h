#pragma once
// The shop's endpoints: the product list, store purchases, coin exchange, the special sale and
// the roulette. Until the shop gets state of its own they answer with the shared shop fixtures.

#include "records/account/AccountReplies.h"
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/purchase/PurchaseProductStatusMpo.h"
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductDto.h"
#include "records/shop/RouletteDataDto.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

namespace testserver {

Orvessa::ProductsMpo GetProductList(ServerState& state, const Call& call);
QV4::Purchase::Mpo::PurchaseProductStatusMpo GetPurchaseProductStatus(ServerState& state,
                                                                      const Call& call);
QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo ApplyPurchaseProduct(ServerState& state,
                                                                       const Call& call);
Orvessa::CoinExchangeMpo ExhangeCoinToItem(ServerState& state, const Call& call);
Orvessa::RouletteMpo PlayRoulette(ServerState& state, const Call& call);

}  // namespace testserver
