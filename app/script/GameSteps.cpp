#include "app/script/GameSteps.h"

#include <charconv>
#include <cmath>
#include <optional>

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

// `autoplay` plays until the game has ended; `autoplay SECONDS` only that long of game time (a
// screenshot of a game in progress), or less when the game ends first.
class AutoplayStep final : public ScriptStep {
 public:
  explicit AutoplayStep(std::optional<double> seconds) : m_Seconds(seconds) {}

  StepResult Run(StepContext& context) override {
    if (m_Seconds && context.Elapsed() >= *m_Seconds) return StepResult::Done();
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
  std::optional<double> m_Seconds;
  bool m_HasPlayed = false;
};

MadeStep MakeAutoplay(std::string_view argument) {
  if (argument.empty()) return {std::make_unique<AutoplayStep>(std::nullopt), {}};
  double seconds = 0;
  const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
  if (error != std::errc() || end != argument.data() + argument.size() || !std::isfinite(seconds) || seconds < 0) {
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

MadeStep MakeWaitResult(std::string_view argument) {
  if (!argument.empty()) return {nullptr, "takes nothing after its name, not " + Quoted(argument)};
  return {std::make_unique<WaitResultStep>(), {}};
}

}  // namespace

void AddGameSteps(StepRegistry& steps) {
  steps.Add("autoplay", {&MakeAutoplay});
  steps.Add("wait-result", {&MakeWaitResult});
}

}  // namespace Orvessa::Script
