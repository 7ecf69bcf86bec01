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

// Whether the bundle's own rule lets the account buy it now, by the server clock: a count
// limit for all but the special bundle, a time window for all but the starter bundle.
bool CanBuyBundle(ServerState& state, AccountSession& account, ProductId product,
                  const SaleItemDto& sale, std::string_view productId) {
  const UserDto& user = account.User();
  const wire::DateTime now = state.shop.Now();
  const bool belowLimit = state.shop.SaleCount(account.Stored().accountId, productId) < sale.limit;
  switch (product) {
    case ProductId::Starterbundle:
      return belowLimit;
    case ProductId::RookieBundle:
      return belowLimit && now < user.insert_datetime.AddDays(7);
    case ProductId::Stage3ClearBundle:
      return belowLimit && now < user.stage3bundle_end_datetime;
    case ProductId::Specialbundle:
      return now < user.specialbundle_end_datetime;
    default:
      return false;
  }
}

// Grants what one bought product holds; the items it gave. A product whose rule does not allow
// it now (a full sell limit, an empty piggy bank, a bundle out of its window or bought out) is
// refused, so the purchase is not confirmed and nothing is granted.
std::vector<std::int32_t> Grant(ServerState& state, AccountSession& account, ProductId product,
                                const ProductDto& row) {
  UserDto& user = account.User();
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
    case ProductId::Stage3ClearBundle: {
      const auto sale = FindSaleItem(fixtures::SaleItems(), product, [](std::string_view) {});
      if (!sale) throw HttpRefusal(409, "the bundle is not on sale");
      const std::string productId = *row.product_id;
      if (!CanBuyBundle(state, account, product, *sale, productId))
        throw HttpRefusal(409, "the bundle cannot be bought now");
      state.shop.CountSale(account.Stored().accountId, productId);
      user.ticket += sale->ticket;
      user.free_ticket += sale->free_ticket;
      items = DrawItems(sale->item + sale->free_item);
      AddItems(user.paid_item_list, items);
      break;
    }
    case ProductId::PiggyBank:
      RollBankWeek(state, account);
      if (user.bank_volume < fixtures::kBankLimit)
        throw HttpRefusal(409, "the piggy bank is not full");
      user.ticket += fixtures::kBankLimit;
      user.bank_volume = 0;
      break;
    case ProductId::Spin:
      RollRouletteDay(state, account);
      if (user.paid_roulette_buy >= fixtures::kPaidRouletteSellLimit)
        throw HttpRefusal(409, "no more paid spins today");
      user.paid_roulette_buy += 1;
      user.paid_roulette_count += 1;
      break;
  }
  return items;
}

// One prize of the wheel, drawn by the rows' weights.
wire::Ptr<RouletteDataDto> DrawPrize(ServerState& state, const UserDto& user, bool paid) {
  std::vector<wire::Ptr<RouletteDataDto>> wheel;
  std::int32_t total = 0;
  const wire::List<RouletteDataDto> rows = fixtures::RoulettePrizes();
  for (const auto& row : *rows) {
    if (!row || (row->paid == 1) != paid || row->weight <= 0) continue;
    wheel.push_back(row);
    total += row->weight;
  }
  // The day's spins so far tell this spin from the others of the day.
  const auto spin = static_cast<std::uint64_t>(user.free_roulette_play) * 1000 +
                    static_cast<std::uint64_t>(user.paid_roulette_buy) * 10 +
                    static_cast<std::uint64_t>(user.paid_roulette_count) + (paid ? 500'000 : 0);
  std::int32_t draw = state.shop.Draw(total, spin);
  for (const auto& row : wheel) {
    if (draw < row->weight) return row;
    draw -= row->weight;
  }
  throw HttpRefusal(500, "the wheel has no prize");
}

void GrantPrize(UserDto& user, const RouletteDataDto& prize) {
  const auto kind = static_cast<std::int32_t>(prize.type);
  if (kind >= static_cast<std::int32_t>(UserAssetsType::Item1) &&
      kind <= static_cast<std::int32_t>(UserAssetsType::Item9)) {
    user.AddItem(kind - 1, prize.volume, true);
  } else if (prize.type == UserAssetsType::Coin) {
    user.coin += prize.volume;
  } else if (prize.type == UserAssetsType::Ticket) {
    user.free_ticket += prize.volume;
  }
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

void RollRouletteDay(ServerState& state, AccountSession& account) {
  if (!state.shop.StartRouletteDay(account.Stored().accountId)) return;
  account.User().free_roulette_play = 0;
  account.User().paid_roulette_buy = 0;
}

void RollBankWeek(ServerState& state, AccountSession& account) {
  if (state.shop.StartBankWeek(account.Stored().accountId)) account.User().bank_volume = 0;
}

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
    reply.SetGachaTotalGetItem(Grant(state, account, *product, *row));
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
  RollRouletteDay(state, account);
  UserDto& user = account.User();
  // The server's counters say which wheel turns: the day's free spins first, then owned ones.
  const bool isFree = user.free_roulette_play < fixtures::kFreeRouletteLimit;
  if (!isFree && user.paid_roulette_count <= 0) throw HttpRefusal(409, "no roulette spin left");
  RouletteMpo reply;
  reply.get_item = DrawPrize(state, user, !isFree);
  if (isFree) {
    user.free_roulette_play += 1;
  } else {
    user.paid_roulette_count -= 1;
  }
  GrantPrize(user, *reply.get_item);
  account.Save();
  reply.userDto = account.Shared();
  return reply;
}

}  // namespace testserver
