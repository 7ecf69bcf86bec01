#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Label;
}  // namespace engine

namespace Orvessa::Home {

// One card count of the ready dialog: its toggle and the bingo coins it costs.
class CardToggle : public engine::Component {
public:
  engine::Ref<engine::Toggle> toggle;
  int cardNum = 1;  // scene setting
  engine::Ref<engine::Label> priceText;

  engine::Toggle* Toggle() const { return toggle.Get(); }
  int CardNum() const { return cardNum; }
  int Price() const { return m_Price; }
  // Also writes the price text.
  void SetPrice(int price);
  void Initialize(int singlePrice) { SetPrice(singlePrice * cardNum); }

private:
  int m_Price = 0;
};

}  // namespace Orvessa::Home
