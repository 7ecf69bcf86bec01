#pragma once
// The game's skills on screen: every frame of play it runs the rules' skill step, shows the
// gauge, plays the charge and use sounds, shows a kind's explanation the first time it is drawn
// on this device, and flies one icon from the gauge to each target square; the icon's landing
// goes to the rules. The gauge button uses a full gauge; the auto switch flips auto-use. Until
// the player has met the auto switch a help bubble points at it. In the tutorial the switch
// works only at its step, which it moves on.

#include <memory>
#include <vector>

#include "engine/anim/TweenRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/rules/SkillPlay.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa {

class GameManager;
class ItemAnimationPool;
class ItemDescription;
class ItemGaugeGUI;

class SkillDriver final : public engine::Component {
public:
  static constexpr float kFlightSeconds = 0.75f;

  engine::Ref<ItemGaugeGUI> itemGauge;
  engine::Ref<ItemAnimationPool> itemAnimations;
  engine::Ref<ItemDescription> itemDescription;
  engine::Ref<engine::GameObject> skillAutoHelp;
  engine::Ref<engine::GameObject> autoSwitch;

  // The items this account brings to a game (free and paid stock per kind) and the boost's tier
  // weights (the first row of the boost table; equal weights, with a log line, when it is empty).
  static Game::SkillGaugeSetUp SetUpFromAccount(bool unlimitedItem);

  // Once the rules are dealt. `game`, `random` and `manager` must outlive the driver's use.
  void Begin(GameManager& manager, Game::BingoGame& game, Game::RandomSource& random,
             const Game::SkillGaugeSetUp& setUp);
  // One frame of play.
  void Frame(float scaledDelta);

  // Bound in the scene.
  void UseSkill();
  void ToggleAutoUse();
  void SetSkillAutoUserMode(bool modeActive);
  // The auto-use help has been seen (the bubble's tap): it hides for good on this device.
  void SkillAutoUseTutorialEnd();
  // Every icon in flight lands now (the cards are about to move).
  void ForceCompleteTween();

  const Game::SkillPlay* Skills() const { return m_Skills.get(); }
  int FlightsInAir() const { return static_cast<int>(m_Flights.size()); }

private:
  struct Flight {
    engine::TweenHandle tween;
    Game::SkillTarget target;
  };

  void Fly(const std::vector<Game::SkillTarget>& targets);
  void Landed(engine::GameObject& icon, const Game::SkillTarget& target, engine::TweenHandle tween);
  void ShowGauge();
  void ShowAutoHelp();
  bool IsTutorial() const;

  engine::Ref<GameManager> m_Manager;
  std::unique_ptr<Game::SkillPlay> m_Skills;
  std::vector<Flight> m_Flights;
};

}  // namespace Orvessa
