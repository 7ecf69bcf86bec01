#pragma once
// One coin-to-item exchange button: the row's item count ("x{0}") and coin price, and a tap
// handed to the shop with the row.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "records/master/GainMasters.h"
#include "records/wire/Types.h"

#include <functional>

namespace engine {
class Label;
}

namespace Orvessa::Shop {

using ExchangeClick = std::function<void(const wire::Ptr<MstCoinExchangeDto>& row)>;

class CoinShopProduct final : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Label> volumeText;
  engine::Ref<engine::Label> priceText;

  void Initialize(wire::Ptr<MstCoinExchangeDto> row, ExchangeClick click);
  void OnClick();

private:
  wire::Ptr<MstCoinExchangeDto> mstCoinExchangeDto;
  ExchangeClick onClick;
};

}  // namespace Orvessa::Shop
