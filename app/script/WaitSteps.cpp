/*
 * Holds a script back until the game has set up a scene, written a log line or let some time pass.
 * No step blocks: Run looks once at the state in its context and answers Pending until its
 * condition holds. The scene and log steps fail once ElapsedNotWaiting reaches the long limit,
 * while the plain wait measures Elapsed and has no failure of its own.
 */
#include "app/script/WaitSteps.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"

namespace Orvessa::Script {
namespace {

// Frame times add up in floats: a wait of 1 s must not take a 61st frame for a rounding.
constexpr double kTimeSlack = 1e-6;

class WaitSceneStep final : public ScriptStep {
public:
  explicit WaitSceneStep(std::string name) : m_Name(std::move(name)) {}

  StepResult Run(StepContext& context) override {
    const engine::SceneManager& scenes = context.GetEngine().GetScenes();
    // An unknown name fails on the first look instead of using up the 120 s.
    if (!scenes.IsRegistered(m_Name))
      return StepResult::Failed("the game has no scene " + Quoted(m_Name));
    // Tested before the time limit, so a scene that finishes on the very frame the limit is
    // reached still counts.
    if (context.HasSceneFinishedSetUp(m_Name)) return StepResult::Done();
    if (context.ElapsedNotWaiting() < kLongWaitSeconds) return StepResult::Pending();
    return StepResult::Failed("scene " + Quoted(m_Name) + " did not finish its set-up in " +
                              SecondsText(kLongWaitSeconds) + " (the scene is " +
                              Quoted(scenes.ActiveSceneName()) + ")");
  }

private:
  std::string m_Name;
};

class WaitLogStep final : public ScriptStep {
public:
  explicit WaitLogStep(std::string text) : m_Text(std::move(text)) {}

  StepResult Run(StepContext& context) override {
    const std::span<const std::string> log = context.UnreadLog();
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].find(m_Text) == std::string::npos) continue;
      // Lines before the match are passed over too: a match at index 2 marks three lines read.
      context.MarkLogRead(i + 1);  // a second wait for the same text waits for a second line
      return StepResult::Done();
    }
    if (context.ElapsedNotWaiting() < kLongWaitSeconds) return StepResult::Pending();
    return StepResult::Failed("no log line contained " + Quoted(m_Text) + " in " +
                              SecondsText(kLongWaitSeconds));
  }

private:
  std::string m_Text;
};

class WaitStep final : public ScriptStep {
public:
  explicit WaitStep(double seconds) : m_Seconds(seconds) {}

  StepResult Run(StepContext& context) override {
    return context.Elapsed() + kTimeSlack >= m_Seconds ? StepResult::Done() : StepResult::Pending();
  }

  static MadeStep Make(std::string_view argument) {
    double seconds = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
    // from_chars stops at the first character it can't use, so "5s" parses as 5 and only the end
    // test rejects it. It also accepts "inf" and "nan", which isfinite turns away.
    if (argument.empty() || error != std::errc() || end != argument.data() + argument.size() ||
        !std::isfinite(seconds) || seconds < 0) {
      return {nullptr, "needs a number of seconds (0 or more), not " + Quoted(argument)};
    }
    return {std::make_unique<WaitStep>(seconds), {}};
  }

private:
  double m_Seconds;
};

}  // namespace

void AddWaitSteps(StepRegistry& steps) {
  steps.Add("wait-scene", TextArgumentStep<WaitSceneStep>("a scene name"));
  steps.Add("wait-log", TextArgumentStep<WaitLogStep>("the text of a log line"));
  steps.Add("wait", {&WaitStep::Make});
}

}  // namespace Orvessa::Script
