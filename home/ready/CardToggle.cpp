/*
 * Keeps the stored price and the label text in step; without a label only the number changes.
 */
#include "home/ready/CardToggle.h"

#include <string>

#include "engine/ui/Label.h"

namespace Orvessa::Home {

void CardToggle::SetPrice(int price) {
  m_Price = price;
  if (engine::Label* label = priceText.Get()) label->SetText(std::to_string(price));
}

}  // namespace Orvessa::Home
