/*
 * Binds one exchange row to a button and passes that row back on a tap.
 */
#include "shop/CoinShopProduct.h"

#include "engine/ui/Label.h"

#include <string>
#include <utility>

namespace Orvessa::Shop {

void CoinShopProduct::Initialize(wire::Ptr<MstCoinExchangeDto> row, ExchangeClick click) {
  mstCoinExchangeDto = std::move(row);
  onClick = std::move(click);
  // An empty row leaves the labels as they were, and OnClick then ignores taps because it checks
  // the row too.
  if (!mstCoinExchangeDto) return;
  if (engine::Label* label = volumeText.Get())
    label->SetText("x" + std::to_string(mstCoinExchangeDto->volume));
  if (engine::Label* label = priceText.Get())
    label->SetText(std::to_string(mstCoinExchangeDto->price));
}

void CoinShopProduct::OnClick() {
  if (onClick && mstCoinExchangeDto) onClick(mstCoinExchangeDto);
}

}  // namespace Orvessa::Shop
