/*
 * Fills one segment and turns it to its place; the row kept by Initialize is what the dialog later
 * matches against the server's prize, so Initialize has to come before a spin.
 */
#include "shop/roulette/SpinContent.h"

#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shop/roulette/WheelMotion.h"

namespace Orvessa::Shop {

void SpinContent::Initialize(engine::SpritePtr rewardSprite,
                             wire::Ptr<Orvessa::RouletteDataDto> row, float z) {
  m_Row = std::move(row);
  if (engine::Image* image = rewardImage.Get()) image->SetSprite(std::move(rewardSprite));
  if (engine::Label* label = volumeText.Get())
    label->SetText(std::to_string(m_Row ? m_Row->volume : 0));
  if (engine::RectTransform* rect = rectTransform.Get()) {
    rect->SetLocalEulerAngles({0, 0, 0});
    rect->SetLocalEulerAngles({0, 0, z});
  }
}

void SpinContent::Win() {
  if (engine::GameObject* effect = stopEffect.Get()) effect->SetActive(true);
}

double SpinContent::LocalAngle() const {
  const engine::RectTransform* rect = rectTransform.Get();
  // Brings a negative turn into range: -90 becomes 270. With no rect the segment counts as
  // unturned.
  return rect ? WheelMotion::Normalized(rect->LocalEulerAngles().z) : 0.0;
}

}  // namespace Orvessa::Shop
