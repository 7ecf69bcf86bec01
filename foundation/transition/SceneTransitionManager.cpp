#include "foundation/transition/SceneTransitionManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/transition/BingoJoinEffect.h"

namespace Orvessa {
namespace {

constexpr const char* kRunning = "実行中の遷移処理があります";
constexpr const char* kNoneRunning = "実行中の遷移処理がありません";
constexpr std::string_view kGameScene = "Game";

// How a task started ahead of its awaiter ended.
struct Outcome {
  bool isDone = false;
  std::exception_ptr error;
};

engine::Task<> RunToOutcome(engine::Task<> task, std::shared_ptr<Outcome> outcome) {
  try {
    co_await task;
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->isDone = true;
}

engine::Task<> AwaitOutcome(std::shared_ptr<Outcome> outcome) {
  const Outcome* raw = outcome.get();
  auto isDone = [raw] { return raw->isDone; };
  co_await engine::WaitUntil(isDone);
  if (outcome->error) {
    std::rethrow_exception(outcome->error);
  }
}

// Runs `task` up to its first wait now, as the request is made, and gives a task that ends
// with it: the state a request sets is in place when the call returns, awaited or not.
engine::Task<> StartNow(engine::Task<> task) {
  auto outcome = std::make_shared<Outcome>();
  engine::Forget(RunToOutcome(std::move(task), outcome));
  return AwaitOutcome(std::move(outcome));
}

engine::Task<> Completed() { co_return; }

}  // namespace

engine::Ref<TransitionEffectBase> SceneTransitionManager::GetTransitionEffect(
    std::string_view sceneName) const {
  if (sceneName == kGameScene) {
    return bingoJoinEffect;
  }
  return fadeInOutEffect;
}

bool SceneTransitionManager::ReleaseCurrent(bool force, bool reset) {
  if (!transition) {
    return true;
  }
  if (transition->IsRunning() && !force) {
    engine::Log::Error(kRunning);
    return false;
  }
  if (reset) {
    transition->ResetTransition();
  }
  transition->Cancel();
  return true;
}

std::shared_ptr<SceneTransition> SceneTransitionManager::MakeCurrent(
    std::string_view sceneName, engine::Ref<TransitionEffectBase> effect) {
  transition = std::make_shared<SceneTransition>(std::string(sceneName), effect);
  return transition;
}

void SceneTransitionManager::StartTransition(std::string_view sceneName, bool force) {
  if (!ReleaseCurrent(force, true)) {
    return;
  }
  // Nobody awaits the change: a failure goes to the log of unhandled failures.
  engine::Forget(MakeCurrent(sceneName, GetTransitionEffect(sceneName))->StartTransition());
}

engine::Task<> SceneTransitionManager::OpenTransition(std::string_view sceneName, bool force) {
  if (!ReleaseCurrent(force, true)) {
    return Completed();
  }
  return StartNow(MakeCurrent(sceneName, GetTransitionEffect(sceneName))->OpenTransition());
}

void SceneTransitionManager::ChangeScene() {
  if (!transition) {
    engine::Log::Error(kNoneRunning);
    return;
  }
  // The transition applies its own state test.
  engine::Forget(transition->ChangeScene());
}

void SceneTransitionManager::FadeInOutTransition(std::string_view sceneName, bool force) {
  // Refused while a transition runs whatever `force` says: no caller forces a fade.
  (void)force;
  if (transition && transition->IsRunning()) {
    engine::Log::Error(kRunning);
    return;
  }
  ReleaseCurrent(false, false);
  engine::Forget(MakeCurrent(sceneName, fadeInOutEffect)->StartTransition());
}

engine::Task<> SceneTransitionManager::CloseTransition() {
  if (!transition || !transition->IsRunning()) {
    engine::Log::Error(kNoneRunning);
    return Completed();
  }
  return StartNow(transition->CloseTransition());
}

}  // namespace Orvessa
