/*
 * Decides when a bundle's pop-up appears and opens it. Initialize stores the product list and tap
 * callback, and OfferDialogOpen binds the rows from them before it opens anything, so the store
 * data has to arrive first for a row to show a price. The start-up routines go through ShowOffer,
 * which holds them until the pop-up has closed and so keeps two offers from overlapping. Whether a
 * bundle is still for sale comes from SaleState, and the chance of a home offer is kept in
 * SaveData between runs.
 */
#include "shop/offers/OfferHandler.h"

#include <exception>
#include <numeric>
#include <string>

#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomProvider.h"
#include "shop/ProductWalk.h"
#include "shop/offers/PurchaseShopSaleProduct.h"
#include "shop/offers/SaleState.h"

namespace Orvessa::Shop {
namespace {

// A stored chance of 100 also selects the branch that may show both offers; that branch then
// lowers the chance to the 20 below.
constexpr std::int32_t kAlwaysPercent = 100;
constexpr std::int32_t kAfterFirstOfferPercent = 20;
constexpr int kSpecialBundleRestDays = 3;

std::string Named(ProductId productId) { return std::string(ProductIdExtensions::ToId(productId)); }

}  // namespace

// This only stores the list and callback; rows already bound keep their old data until
// SetProductInfo runs.
void OfferHandler::Initialize(const ProductList& products, ProductClick onClick) {
  productInfoList = products;
  onClickProductButton = std::move(onClick);
}

void OfferHandler::SwitchButtonEnable(bool enable) {
  for (const auto& offer : offerDialogs) {
    if (const OfferDialog* live = offer.Get()) {
      if (PurchaseShopSaleProduct* row = live->PurchaseShopProduct())
        row->SwichEnableButton(enable);
    }
  }
}

void OfferHandler::SetProductInfo() {
  ForEachProduct(
      productInfoList, "OfferHandler.SetProductInfo", [&](ProductId id, const ProductEntry& entry) {
        for (const auto& offer : offerDialogs) {
          const OfferDialog* live = offer.Get();
          // A pop-up without a row reports no product id, which never equals id, so the row used
          // on the next line is there.
          if (!live || live->GetProductId() != id) continue;
          live->PurchaseShopProduct()->Initialize(entry.product, *entry.row, onClickProductButton);
          // The first match ends the search, so a second pop-up for the same product would stay
          // unbound.
          break;
        }
      });
}

OfferDialog* OfferHandler::OfferDialogOpen(ProductId productId) {
  // Binding at each opening gives the row the current list and sale state.
  SetProductInfo();
  for (const auto& offer : offerDialogs) {
    OfferDialog* live = offer.Get();
    if (!live || live->GetProductId() != productId) continue;
    engine::Log::Info("OfferHandler.OfferDialogOpen: " + Named(productId));
    live->Open();
    return live;
  }
  engine::Log::Warning("OfferHandler: no offer dialog sells " + Named(productId));
  return nullptr;
}

void OfferHandler::CloseActiveOfferDialogs() {
  for (const auto& offer : offerDialogs) {
    if (OfferDialog* live = offer.Get(); live && live->IsActive()) live->Close();
  }
}

bool OfferHandler::CanPurchase(ProductId productId) {
  return SaleState::GetSalePurchaseLimitData(productId).CanPurchase;
}

std::int32_t OfferHandler::Draw() {
  return drawPercent ? drawPercent() : RandomProvider::GetThreadRandom().Next(0, 100);
}

engine::Task<> OfferHandler::ShowOffer(ProductId productId) {
  OfferDialog* opened = OfferDialogOpen(productId);
  if (!opened) co_return;
  // The pop-up's own close-end flag: first it must drop (the open has begun), then rise again.
  const engine::Ref<OfferDialog> offer(*opened);
  // The lambdas hold a Ref and ask it again at each check, because the pop-up may be destroyed
  // while the routine is suspended; TaskCanceled then ends the wait. Without this first wait, a
  // pop-up still flagged as closed would satisfy the second one at once.
  co_await engine::WaitUntil([offer] {
    const OfferDialog* live = offer.Get();
    if (!live) throw engine::TaskCanceled();
    return !live->IsCloseEnd();
  });
  co_await engine::WaitUntil([offer] {
    const OfferDialog* live = offer.Get();
    if (!live) throw engine::TaskCanceled();
    return live->IsCloseEnd();
  });
}

engine::Task<> OfferHandler::OpenStarterAndRookieOfferDialog() {
  bool isRookie = false;
  const std::int32_t percent = SaveData::ShowOfferDialogPercent();
  engine::Log::Info("OfferHandler.OpenStarterAndRookieOfferDialog: chance " +
                    std::to_string(percent) + "%");
  // Draws run from 0 to 99, so a chance of 20 passes on 0 to 19, 0 never passes and 100 always
  // does.
  if (Draw() >= percent) co_return;
  if (percent == kAlwaysPercent) {
    SetHomePopUpOfferRate(kAfterFirstOfferPercent);
    // Both answers are taken before the first wait, so the time spent in the starter pop-up does
    // not change whether the rookie offer follows.
    const bool isStarter = CanPurchase(ProductId::Starterbundle);
    if (CanPurchase(ProductId::RookieBundle)) isRookie = true;
    if (isStarter) co_await ShowOffer(ProductId::Starterbundle);
  } else if (Draw() <= 49) {
    if (CanPurchase(ProductId::Starterbundle)) {
      co_await ShowOffer(ProductId::Starterbundle);
    } else {
      isRookie = CanPurchase(ProductId::RookieBundle);
    }
  } else if (CanPurchase(ProductId::RookieBundle)) {
    isRookie = true;
  } else if (CanPurchase(ProductId::Starterbundle)) {
    co_await ShowOffer(ProductId::Starterbundle);
  }
  if (isRookie) co_await ShowOffer(ProductId::RookieBundle);
}

engine::Task<> OfferHandler::OpenStage3ClearBundleOfferDiaog() {
  engine::Log::Info("OfferHandler.OpenStage3ClearBundleOfferDiaog: stage " +
                    std::to_string(GameData::UserDto()->current_stage));
  // Stage 4 as the current stage means stage 3 is cleared; at stage 5 the offer no longer opens
  // from here.
  if (GameData::UserDto()->current_stage == 4 && CanPurchase(ProductId::Stage3ClearBundle))
    co_await ShowOffer(ProductId::Stage3ClearBundle);
}

bool OfferHandler::CheckShowSpecialBundleSale() {
  if (specialBundleShowJudgeEnd) return false;
  // Set before the rules are checked, so a refusal uses up the one decision as well.
  specialBundleShowJudgeEnd = true;
  const UserDto& user = *GameData::UserDto();
  const engine::DateTime now = TimeManager::GetServerDateTime();
  // The last window must have ended at least three days ago: an end two days back still refuses,
  // an end four days back goes on.
  if (user.specialbundle_end_datetime.AddDays(kSpecialBundleRestDays) > now) return false;
  const std::vector<std::int32_t> items = user.GetTotalItems();
  // The offer is for a player who has run out: one item left, or unlimited items still running,
  // refuses it.
  if (std::accumulate(items.begin(), items.end(), 0) > 0 || user.IsUltimitedItemOn(now))
    return false;
  bool isOnSale = false;
  if (const auto& rows = GameData::MstSaleItemDtoList()) {
    for (const auto& row : *rows) {
      if (row && row->product_id &&
          ProductIdExtensions::TryToProductIdEnum(*row->product_id) == ProductId::Specialbundle) {
        isOnSale = true;
        break;
      }
    }
  }
  if (!isOnSale) return false;
  return Draw() <= 50;
}

void OfferHandler::ShowSpecialOfferDialog() { OfferDialogOpen(ProductId::Specialbundle); }

void OfferHandler::SetHomePopUpOfferRate(int percent) {
  // Below stage 2 the given percent is dropped and 0 is stored, so the home offers stay off until
  // a later call stores a higher chance.
  SaveData::SetShowOfferDialogPercent(GameData::UserDto()->current_stage < 2 ? 0 : percent);
}

}  // namespace Orvessa::Shop
