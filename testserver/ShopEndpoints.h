#pragma once
// The shop's endpoints: the product list, store purchases (each transaction granted once, each
// limited product only while its rule allows it), coin exchange and the roulette, whose spins
// the server counts per account and server day and whose prizes it draws from the wheel's rows.

#include "records/account/AccountReplies.h"
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/purchase/PurchaseProductStatusMpo.h"
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductDto.h"
#include "records/shop/RouletteDataDto.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

namespace testserver {

class AccountSession;

// Starts the account's roulette counters again on a new server day (the paid spins it owns stay).
void RollRouletteDay(ServerState& state, AccountSession& account);
// Empties the account's piggy bank once its weekly reset has passed.
void RollBankWeek(ServerState& state, AccountSession& account);

Orvessa::ProductsMpo GetProductList(ServerState& state, const Call& call);
QV4::Purchase::Mpo::PurchaseProductStatusMpo GetPurchaseProductStatus(ServerState& state,
                                                                      const Call& call);
QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo ApplyPurchaseProduct(ServerState& state,
                                                                       const Call& call);
Orvessa::CoinExchangeMpo ExhangeCoinToItem(ServerState& state, const Call& call);
Orvessa::RouletteMpo PlayRoulette(ServerState& state, const Call& call);

}  // namespace testserver
