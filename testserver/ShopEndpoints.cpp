#include "testserver/ShopEndpoints.h"

#include "records/shop/ProductId.h"
#include "records/testing/CannedReplies.h"
#include "testserver/AccountSession.h"

namespace testserver {

using namespace Orvessa;
using QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo;
using QV4::Purchase::Mpo::PurchaseProductStatusMpo;

ProductsMpo GetProductList(ServerState&, const Call&) { return fixtures::ProductsReply(); }

PurchaseProductStatusMpo GetPurchaseProductStatus(ServerState&, const Call& call) {
  call.RequireInt("product_type");
  call.Require("product_id");
  call.Require("receipt");
  return PurchaseProductStatusMpo();
}

ApplyPurchaseProductStatusMpo ApplyPurchaseProduct(ServerState& state, const Call& call) {
  AccountSession::Of(state.accounts, call);
  call.RequireInt("product_type");
  const auto product = ProductIdExtensions::TryToProductIdEnum(call.Require("product_id"));
  if (!product) throw HttpRefusal(400, "unknown product");
  for (const char* key : {"receipt", "language", "app_ver", "model", "os"}) call.Require(key);
  call.RequireInt("purchase_place");
  return fixtures::ApplyPurchaseReply(*product);
}

CoinExchangeMpo ExhangeCoinToItem(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  CoinExchangeMpo reply = fixtures::CoinExchangeReply(call.RequireInt("id"));
  reply.userDto = account.Shared();
  return reply;
}

UserDataMpo StartSpecialBundleSale(ServerState& state, const Call& call) {
  return AccountSession::Of(state.accounts, call).UserData();
}

RouletteMpo PlayRoulette(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  RouletteMpo reply = fixtures::RouletteReply(1);
  reply.userDto = account.Shared();
  return reply;
}

}  // namespace testserver
