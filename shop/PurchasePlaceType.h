#pragma once
// From which kind of buy button a purchase was started; the purchase road sends it to the
// server as the decimal text of the value ("purchase_place"). 0 before any purchase of the run.

#include <cstdint>

namespace Orvessa {

enum class PurchasePlaceType : std::int32_t {
  PlusButton = 1,  // a buy button of the shop dialog
  Dialog = 2,      // a buy button inside another dialog (offer, piggy bank, roulette)
  Induction = 3,   // a shop buy button while the shop was opened from the coin-use prompt
};

}  // namespace Orvessa
