#include "app/script/GameSteps.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "app/script/TappableControls.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Presentation.h"
#include "foundation/dialog/Dialog.h"
#include "game/BingoCardManager.h"
#include "game/GameManager.h"
#include "game/TutorialData.h"
#include "game/TutorialGuide.h"
#include "game/result/CollectionReward.h"
#include "game/result/LevelUpDialog.h"
#include "game/rules/AttentivePlayer.h"

namespace Orvessa::Script {
namespace {

using State = GameManager::GameState;

// A whole game without a bingo lasts a little over six minutes of game time.
constexpr double kGameSeconds = 15 * 60;

// The running game's rules once its set-up has dealt them, or null.
Game::BingoGame* RunningGame() {
  GameManager* game = GameManager::Instance();
  return game ? game->MutableRules() : nullptr;
}

// The tutorial played as a player follows it: a tap where the finger points, on the switch at
// the switch's step and on the bingo button at the button's step, through the screen.
void FollowTutorial(engine::Presentation& ui) {
  GameManager* game = GameManager::Instance();
  TutorialGuide* guide = game ? game->tutorialGuide.Get() : nullptr;
  if (!guide) return;
  using Progress = TutorialData::Progress;
  if (TutorialData::IsAt(Progress::EndMark3)) {
    ui.Tap("SkillAutoButton");
  } else if (TutorialData::IsAt(Progress::LastMark)) {
    BingoCardManager* card = game->cards[0].Get();
    if (engine::GameObject* button = card ? card->bingoButtonObject.Get() : nullptr)
      ui.Tap(button->Path());
  } else if (guide->IsFingerShown()) {
    ui.Tap(guide->finger.Get()->Path());  // the finger takes no taps: the square under it does
  }
}

// `autoplay` plays until the game has ended; `autoplay SECONDS` only that long of game time (a
// screenshot of a game in progress), or less when the game ends first.
class AutoplayStep final : public ScriptStep {
public:
  explicit AutoplayStep(std::optional<double> seconds) : m_Seconds(seconds) {}

  StepResult Run(StepContext& context) override {
    if (m_Seconds && context.Elapsed() >= *m_Seconds) return StepResult::Done();
    if (Game::BingoGame* rules = RunningGame()) {
      if (rules->State() == State::Play) {
        if (rules->IsTutorial()) {
          FollowTutorial(context.GetPresentation());
        } else {
          Game::PlayAttentively(*rules);
        }
        m_HasPlayed = true;
      } else if (m_HasPlayed || rules->State() == State::Result ||
                 rules->State() == State::Retire) {
        return StepResult::Done();
      }
    }
    if (context.Elapsed() < kGameSeconds) return StepResult::Pending();
    return StepResult::Failed("no game ended in " + SecondsText(kGameSeconds));
  }

private:
  std::optional<double> m_Seconds;
  bool m_HasPlayed = false;
};

// A step that takes nothing after its name.
template <class Step>
MadeStep MakeArgumentless(std::string_view argument) {
  if (!argument.empty()) return {nullptr, "takes nothing after its name, not " + Quoted(argument)};
  return {std::make_unique<Step>(), {}};
}

MadeStep MakeAutoplay(std::string_view argument) {
  if (argument.empty()) return {std::make_unique<AutoplayStep>(std::nullopt), {}};
  double seconds = 0;
  const auto [end, error] =
      std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
  if (error != std::errc() || end != argument.data() + argument.size() || !std::isfinite(seconds) ||
      seconds < 0) {
    return {nullptr, "takes nothing or a number of seconds, not " + Quoted(argument)};
  }
  return {std::make_unique<AutoplayStep>(seconds), {}};
}

class WaitResultStep final : public ScriptStep {
public:
  StepResult Run(StepContext& context) override {
    if (const GameManager* game = GameManager::Instance()) {
      if (game->IsResultAnswered()) return StepResult::Done();
      if (game->Rules() && game->Rules()->State() == State::Retire) {
        return StepResult::Failed("the game was left: it has no result");
      }
    }
    if (context.Elapsed() < kGameSeconds) return StepResult::Pending();
    return StepResult::Failed("no game result was answered in " + SecondsText(kGameSeconds));
  }
};

// `leave-result` goes through the result screens as a player in a hurry does: it taps each
// panel's next button, however many places the game had, and then the way home.
class LeaveResultStep final : public ScriptStep {
public:
  StepResult Run(StepContext& context) override {
    engine::Presentation& ui = context.GetPresentation();
    const std::vector<TappableControl> controls = FindTappableControls(ui);
    // After the way home, an interstitial may stand between the game and Home: close it.
    if (m_HasTappedHome) {
      if (context.GetEngine().GetScenes().ActiveSceneName() != "Game") return StepResult::Done();
      TapFirst(ui, controls, "CloseButton");
      return context.ElapsedNotWaiting() < kLeaveSeconds ? StepResult::Pending() : Failed();
    }
    if (TapFirst(ui, controls, "HomeButton")) {
      m_HasTappedHome = true;
      return StepResult::Pending();
    }
    TapFirst(ui, controls, "NextButton");
    return context.ElapsedNotWaiting() < kLeaveSeconds ? StepResult::Pending() : Failed();
  }

private:
  static constexpr double kLeaveSeconds = 120;
  static StepResult Failed() {
    return StepResult::Failed("no way home from the result screens in " +
                              SecondsText(kLeaveSeconds));
  }
  bool m_HasTappedHome = false;
};

// `collect-rewards` passes Home's after-game panels as a player does: it closes the level-up
// panel when it has opened (after a game that raised the level) and collects the pieces once
// the collection reward lets it, until the collection reward has ended.
class CollectRewardsStep final : public ScriptStep {
public:
  StepResult Run(StepContext& context) override {
    engine::World& world = context.GetEngine().GetWorld();
    const auto* reward = world.FindObjectOfType<Result::CollectionReward>();
    if (reward && reward->End()) return StepResult::Done();
    engine::Presentation& ui = context.GetPresentation();
    const std::vector<TappableControl> controls = FindTappableControls(ui);
    if (const auto* levelUp = world.FindObjectOfType<Result::LevelUpDialog>();
        levelUp && !levelUp->End() && levelUp->dialog && levelUp->dialog->IsOpenEnd()) {
      TapFirstWithin(ui, controls, levelUp->GetGameObject(), "CloseButton");
    } else if (reward) {
      TapFirstWithin(ui, controls, reward->GetGameObject(), "TapToCollect");
    }
    if (context.ElapsedNotWaiting() < kCollectSeconds) return StepResult::Pending();
    return StepResult::Failed("the after-game panels did not end in " +
                              SecondsText(kCollectSeconds));
  }

private:
  static constexpr double kCollectSeconds = 120;

  static void TapFirstWithin(engine::Presentation& ui, const std::vector<TappableControl>& controls,
                             const engine::GameObject& panel, std::string_view name) {
    std::vector<TappableControl> within;
    for (const TappableControl& control : controls) {
      for (const engine::GameObject* at = control.object; at; at = at->Parent()) {
        if (at != &panel) continue;
        within.push_back(control);
        break;
      }
    }
    TapFirst(ui, within, name);
  }
};

}  // namespace

void AddGameSteps(StepRegistry& steps) {
  steps.Add("autoplay", {&MakeAutoplay});
  steps.Add("wait-result", {&MakeArgumentless<WaitResultStep>});
  steps.Add("leave-result", {&MakeArgumentless<LeaveResultStep>});
  steps.Add("collect-rewards", {&MakeArgumentless<CollectRewardsStep>});
}

}  // namespace Orvessa::Script
