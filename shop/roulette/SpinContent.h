#pragma once
// One segment of a roulette wheel: the prize's icon and amount, turned to its place on the
// board, and the stop effect that marks it once the wheel has stopped on it.

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "records/shop/RouletteDataDto.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace Orvessa::Shop {

class SpinContent final : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Label> volumeText;
  engine::Ref<engine::GameObject> stopEffect;
  engine::Ref<engine::RectTransform> rectTransform;

  // Shows the row's prize and turns the segment to `z` degrees about the viewer axis.
  void Initialize(engine::SpritePtr rewardSprite, wire::Ptr<RouletteDataDto> row, float z);
  // Shows the stop effect; it stays for the life of the dialog.
  void Win();

  // The row of its prize.
  const wire::Ptr<Orvessa::RouletteDataDto>& Row() const { return m_Row; }
  // The segment's own turn on the board, from 0 to under 360 degrees.
  double LocalAngle() const;

private:
  wire::Ptr<Orvessa::RouletteDataDto> m_Row;
};

}  // namespace Orvessa::Shop
