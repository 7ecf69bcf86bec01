#pragma once
// The home screen's badge of one timed bundle: its countdown on the server clock, and the badge
// itself shown only while the bundle can be bought. The home screen calls it every frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shop/offers/SaleState.h"

namespace engine {
class Label;
}

namespace Orvessa::Shop {

class SaleBundleLeftTimeView : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::GameObject> saleObj;

  void UpdateLeftTime(const SalePurchaseLimitData& data);
};

}  // namespace Orvessa::Shop
