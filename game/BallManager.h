#pragma once
// One of the six ball displays, newest first: the ball's face in its column's colour with its
// letter and number. The newest ball drops in with a bounce and its number is spoken.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

class BallManager final : public engine::Component {
public:
  static constexpr float kDropHeight = 192.0f;
  static constexpr float kDropSeconds = 0.5f;

  engine::Ref<engine::Label> numText;
  engine::Ref<engine::Label> letterText;
  engine::Ref<engine::Image> backGround;
  bool isBall1 = false;

  std::int32_t Number() const { return m_Number; }
  // Shows the number (0: nothing yet, the display stays hidden).
  void SetNumber(std::int32_t number);
  // The drop from above to the resting place, then the spoken number.
  void PushAnimation();
  void CallNumber() const;

  // The column letter and face colour of a number: B 1-15, I 16-30, N 31-45, G 46-60, O 61-75.
  static char LetterOf(std::int32_t number);
  static engine::Color FaceOf(std::int32_t number);

private:
  std::int32_t m_Number = 0;
  float m_RestingY = 0.0f;
  bool m_IsMoved = false;  // the resting place has been noted
};

}  // namespace Orvessa
