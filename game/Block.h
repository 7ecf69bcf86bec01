#pragma once
// One square of a player card on screen: its number in large type, the daub, the free mark, the
// reach marker and the shine of a line that lacks one square, and the kinds a skill gives it.
// A tap goes to the game driver, which asks the rules; the square only shows what they hold.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/Card.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

class Block final : public engine::Component {
public:
  engine::Ref<engine::Label> num;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::GameObject> reachSupport;
  engine::Ref<engine::GameObject> freeMark;

  // Shows the square as the rules hold it.
  void Show(const Game::Square& square);

private:
  Game::Square m_Shown{};
  bool m_HasShown = false;
};

}  // namespace Orvessa
