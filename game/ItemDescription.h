#pragma once
// The short explanation of a skill kind, shown over the game the first time the kind is drawn on
// this device: the panel plays its show animation once and hides again while the game goes on.
// The component sits on a holder that stays active; its panel is the child it shows and hides.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/rules/SkillType.h"

namespace engine {
class Animator;
class GameObject;
class Label;
}  // namespace engine

namespace Orvessa {

class ItemDescription final : public engine::Component {
public:
  // The panel's animation (assets/animations/game/ItemDescription.json).
  static constexpr std::string_view kShowState = "ItemDescription_Show";

  ItemDescription();

  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Label> textDetail;
  engine::Ref<engine::Animator> animator;
  // Skill value n explains itself with the text "skill_desctiption_n".
  std::map<Game::SkillType, std::string> descriptionKeys;

  // Shows the skill's explanation until the show animation has played to its end; a second
  // show while one plays starts the animation again with the new text.
  void Show(Game::SkillType skillType);
  bool IsShowing() const;

private:
  engine::Task<> ShowRoutine(Game::SkillType skillType);
};

}  // namespace Orvessa
