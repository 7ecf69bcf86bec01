#include "app/script/GameSteps.h"

#include "game/GameManager.h"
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

class AutoplayStep final : public ScriptStep {
 public:
  StepResult Run(StepContext& context) override {
    if (Game::BingoGame* rules = RunningGame()) {
      if (rules->State() == State::Play) {
        Game::PlayAttentively(*rules);
        m_HasPlayed = true;
      } else if (m_HasPlayed || rules->State() == State::Result || rules->State() == State::Retire) {
        return StepResult::Done();
      }
    }
    if (context.Elapsed() < kGameSeconds) return StepResult::Pending();
    return StepResult::Failed("no game ended in " + SecondsText(kGameSeconds));
  }

 private:
  bool m_HasPlayed = false;
};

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

template <class Step>
StepKind NoArgumentStep() {
  return {[](std::string_view argument) -> MadeStep {
    if (!argument.empty()) return {nullptr, "takes nothing after its name, not " + Quoted(argument)};
    return {std::make_unique<Step>(), {}};
  }};
}

}  // namespace

void AddGameSteps(StepRegistry& steps) {
  steps.Add("autoplay", NoArgumentStep<AutoplayStep>());
  steps.Add("wait-result", NoArgumentStep<WaitResultStep>());
}

}  // namespace Orvessa::Script
