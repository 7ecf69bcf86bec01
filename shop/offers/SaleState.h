#pragma once
// Whether a limited bundle can be bought now and how long its sale window still runs, by the
// server clock, from the sale rows and purchase counts of the home data and the account record.
// A static class; every answer is made anew. Main thread only.

#include <cstdint>

#include "engine/time/TimeSpan.h"
#include "records/shop/ProductId.h"

namespace Orvessa::Shop {

struct SalePurchaseLimitData {
  ProductId productId{};  // 0 when no rule applied
  engine::TimeSpan LeftTime;
  std::int32_t PurchasedCount = 0;
  std::int32_t PurchaseCountLimit = 0;
  bool CanPurchase = false;
};

class SaleState {
public:
  SaleState() = delete;
  // Time until the end of the bundle's window; zero for a bundle without one.
  static engine::TimeSpan GetLeftTime(ProductId productId);
  static SalePurchaseLimitData GetSalePurchaseLimitData(ProductId productId);
  static bool AvailableSaleExist();
};

}  // namespace Orvessa::Shop
