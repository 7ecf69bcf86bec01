#include "testserver/ShopEndpoints.h"

#include "platform/store/StoreReceipt.h"
#include "records/item/ItemConfig.h"
#include "records/shop/ProductId.h"
#include "records/shop/ProductJoins.h"
#include "records/testing/CannedReplies.h"
#include "records/testing/MasterData.h"
#include "testserver/AccountSession.h"

#include <algorithm>

namespace testserver {

using namespace Orvessa;
using QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo;
using QV4::Purchase::Mpo::PurchaseProductStatusMpo;

namespace {

// The server's draw of `count` items: it deals them over the item kinds in order, so tests can
// tell what a purchase or exchange gave.
std::vector<std::int32_t> DrawItems(std::int32_t count) {
  std::vector<std::int32_t> items(ItemConfig::kItemCount, 0);
  for (std::int32_t i = 0; i < count; ++i) ++items[static_cast<std::size_t>(i) % items.size()];
  return items;
}

void AddItems(wire::IntArray& list, const std::vector<std::int32_t>& items) {
  if (!list) list = ItemConfig::ZeroPerItem();
  if (list->size() < items.size()) list->resize(items.size(), 0);
  for (std::size_t i = 0; i < items.size(); ++i) (*list)[i] += items[i];
}

wire::Ptr<ProductDto> ProductRow(ProductId product) {
  const wire::List<ProductDto> rows = fixtures::Products();
  for (const auto& row : *rows) {
    if (row && row->product_id &&
        ProductIdExtensions::TryToProductIdEnum(*row->product_id) == product)
      return row;
  }
  throw HttpRefusal(400, "product not sold");
}

// Grants what one bought product holds; the items it gave.
std::vector<std::int32_t> Grant(UserDto& user, ProductId product, const ProductDto& row) {
  std::vector<std::int32_t> items(ItemConfig::kItemCount, 0);
  switch (product) {
    case ProductId::Ticket_1:
    case ProductId::Ticket_2:
    case ProductId::Ticket_3:
    case ProductId::Ticket_4:
      user.ticket += row.volume + row.Bonus();
      break;
    case ProductId::Item_1:
    case ProductId::Item_2:
    case ProductId::Item_3:
      items = DrawItems(row.volume + row.Bonus());
      AddItems(user.paid_item_list, items);
      break;
    case ProductId::Starterbundle:
    case ProductId::Specialbundle:
    case ProductId::RookieBundle:
    case ProductId::Stage3ClearBundle:
      if (const auto sale = FindSaleItem(fixtures::SaleItems(), product, [](std::string_view) {})) {
        user.ticket += sale->ticket;
        user.free_ticket += sale->free_ticket;
        items = DrawItems(sale->item + sale->free_item);
        AddItems(user.paid_item_list, items);
      }
      break;
    case ProductId::PiggyBank:
    case ProductId::Spin:
      break;  // the piggy bank and the roulette keep no state on this server yet
  }
  return items;
}

// The receipt's payload when it is signed under the shared key and made out for this product
// and this account; a refusal otherwise, so the client never confirms it.
platform::ReceiptPayload VerifiedReceipt(const ServerState& state, const Call& call,
                                         std::string_view productId) {
  const auto payload =
      platform::StoreReceipt::Verify(call.Require("receipt"), state.shop.ReceiptKey());
  if (!payload) throw HttpRefusal(403, "receipt signature invalid");
  if (payload->productId != productId) throw HttpRefusal(403, "receipt is for another product");
  if (payload->accountTag != platform::ObfuscatedAccountId(call.Require("generate_id"))) {
    throw HttpRefusal(403, "receipt is for another account");
  }
  return *payload;
}

}  // namespace

ProductsMpo GetProductList(ServerState&, const Call&) { return fixtures::ProductsReply(); }

PurchaseProductStatusMpo GetPurchaseProductStatus(ServerState& state, const Call& call) {
  call.RequireInt("product_type");
  const std::string productId = call.Require("product_id");
  const auto product = ProductIdExtensions::TryToProductIdEnum(productId);
  if (!product) throw HttpRefusal(400, "unknown product");
  const auto payload =
      platform::StoreReceipt::Verify(call.Require("receipt"), state.shop.ReceiptKey());
  PurchaseProductStatusMpo reply;
  reply.Set(*ProductRow(*product));
  reply.SetIsVerifyReceiptResult(payload && payload->productId == productId);
  return reply;
}

ApplyPurchaseProductStatusMpo ApplyPurchaseProduct(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  call.RequireInt("product_type");
  const std::string productId = call.Require("product_id");
  const auto product = ProductIdExtensions::TryToProductIdEnum(productId);
  if (!product) throw HttpRefusal(400, "unknown product");
  for (const char* key : {"language", "app_ver", "model", "os"}) call.Require(key);
  call.RequireInt("purchase_place");
  const platform::ReceiptPayload receipt = VerifiedReceipt(state, call, productId);
  const auto row = ProductRow(*product);

  ApplyPurchaseProductStatusMpo reply;
  reply.Set(*row);
  reply.SetIsVerifyReceiptResult(true);
  reply.SetPurchaseCode(0);
  reply.SetGachaTotalGetItem(ItemConfig::ZeroPerItem());
  if (!state.shop.IsProcessing()) {
    reply.SetIsProcessPurchaseResult(false);
    return reply;
  }
  // A transaction applied before (a resend, a replay) is answered processed, so the store
  // forgets it, and grants nothing again.
  Database::Transaction transaction(state.db);
  if (state.shop.TakeTransaction(receipt.orderId, account.Stored().accountId, productId)) {
    reply.SetGachaTotalGetItem(Grant(account.User(), *product, *row));
    account.Save();
  }
  transaction.Commit();
  reply.SetIsProcessPurchaseResult(true);
  return reply;
}

CoinExchangeMpo ExhangeCoinToItem(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const std::int32_t id = call.RequireInt("id");
  const wire::List<MstCoinExchangeDto> offers = fixtures::CoinExchanges();
  const auto offer = std::find_if(offers->begin(), offers->end(),
                                  [id](const auto& row) { return row && row->id == id; });
  if (offer == offers->end()) throw HttpRefusal(400, "unknown exchange");
  UserDto& user = account.User();
  if (user.coin < (*offer)->price) throw HttpRefusal(409, "not enough coins");
  user.coin -= (*offer)->price;
  CoinExchangeMpo reply;
  reply.total_get_item = DrawItems((*offer)->volume);
  AddItems(user.free_item_list, *reply.total_get_item);
  account.Save();
  reply.userDto = account.Shared();
  return reply;
}

RouletteMpo PlayRoulette(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  RouletteMpo reply = fixtures::RouletteReply(1);
  reply.userDto = account.Shared();
  return reply;
}

}  // namespace testserver
