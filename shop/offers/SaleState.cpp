/*
 * Answers whether a bundle can be bought by joining its sale row, the player's purchase count and
 * the end of its window. A bundle without a sale row is not for sale, whatever its window says.
 * Nothing is cached, so an answer holds only for the moment it was asked. The row pointers point
 * into the shared home data and are not kept past the call.
 */
#include "shop/offers/SaleState.h"

#include <set>
#include <string>

#include "engine/log/Log.h"
#include "foundation/data/GameData.h"
#include "foundation/time/TimeManager.h"

namespace Orvessa::Shop {
namespace {

// The home screen asks every frame: a row of a product this build does not know is a row that
// matches nothing, said once per identifier rather than sixty times a second.
bool IsProduct(const wire::String& rowId, ProductId productId) {
  if (!rowId) return false;
  const std::optional<ProductId> id = ProductIdExtensions::TryToProductIdEnum(*rowId);
  if (!id) {
    // The set lives as long as the program and has no lock, which relies on calls staying on the
    // main thread.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(*rowId).second)
      engine::Log::Warning("SaleState: unknown product id " + *rowId);
    return false;
  }
  return *id == productId;
}

// The last fraction of a second counts as over: 0.4 seconds left is closed, 1.0 is still open.
bool HasWholeSecondLeft(engine::TimeSpan left) { return left.TotalSeconds() >= 1.0; }

}  // namespace

// The result turns negative once the window has ended, so callers must compare it rather than test
// for zero.
engine::TimeSpan SaleState::GetLeftTime(ProductId productId) {
  const UserDto& user = *GameData::UserDto();
  const engine::DateTime now = TimeManager::GetServerDateTime();
  switch (productId) {
    case ProductId::Stage3ClearBundle:
      return user.stage3bundle_end_datetime - now;
    case ProductId::RookieBundle:
      // The rookie window is counted from the account's creation: an account two days old has five
      // days left.
      return user.insert_datetime.AddDays(7) - now;
    case ProductId::Specialbundle:
      return user.specialbundle_end_datetime - now;
    default:
      return {};
  }
}

SalePurchaseLimitData SaleState::GetSalePurchaseLimitData(ProductId productId) {
  SalePurchaseLimitData data;
  const SaleItemDto* saleRow = nullptr;
  if (const auto& rows = GameData::MstSaleItemDtoList()) {
    for (const auto& row : *rows) {
      if (row && IsProduct(row->product_id, productId)) {
        saleRow = row.get();
        break;
      }
    }
  }
  // The default answer has CanPurchase false and product id 0.
  if (!saleRow) return data;
  // A player without a purchase row for this product has bought none.
  std::int32_t bought = 0;
  if (const auto& purchases = GameData::PurchasedSaleItemDtos()) {
    for (const auto& purchase : *purchases) {
      if (purchase && IsProduct(purchase->product_id, productId)) {
        bought = purchase->count;
        break;
      }
    }
  }
  switch (productId) {
    case ProductId::RookieBundle:
    case ProductId::Stage3ClearBundle:
      data.productId = productId;
      data.PurchasedCount = bought;
      data.PurchaseCountLimit = saleRow->limit;
      data.LeftTime = GetLeftTime(productId);
      // Both conditions must hold: with a limit of 3, two bought and an hour left can buy, but
      // three bought cannot.
      data.CanPurchase = bought < saleRow->limit && HasWholeSecondLeft(data.LeftTime);
      break;
    // Only the window decides here; the count and limit stay 0, so they must not be read as a
    // sold-out state.
    case ProductId::Specialbundle:
      data.productId = productId;
      data.LeftTime = GetLeftTime(productId);
      data.CanPurchase = HasWholeSecondLeft(data.LeftTime);
      break;
    // No window applies, so LeftTime keeps its default and the count alone decides.
    case ProductId::Starterbundle:
      data.productId = productId;
      data.PurchasedCount = bought;
      data.PurchaseCountLimit = saleRow->limit;
      data.CanPurchase = bought < saleRow->limit;
      break;
    default:
      break;
  }
  return data;
}

bool SaleState::AvailableSaleExist() {
  for (ProductId id : {ProductId::RookieBundle, ProductId::Specialbundle,
                       ProductId::Stage3ClearBundle, ProductId::Starterbundle}) {
    if (GetSalePurchaseLimitData(id).CanPurchase) return true;
  }
  return false;
}

}  // namespace Orvessa::Shop
