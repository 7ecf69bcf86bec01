/*
 * Carries one scene change through its states, with each step a coroutine that tests the state,
 * sets the next one before it first waits, and sets the one after when its work has ended. The
 * path is Ready, OpenStart, OpenEnd, LoadStart, LoadEnd, CloseStart and back to Ready, and a load
 * may also begin straight from Ready. Close may be asked for while the open effect has ended or
 * the load still runs; it then waits for LoadEnd. Cancellation shows up as an exception out of a
 * wait, which the steps swallow, while other failures reach the awaiter.
 */
#include "foundation/transition/SceneTransition.h"

#include <exception>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

namespace {

constexpr const char* kBusy = "遷移処理中です";
constexpr const char* kNotOpened = "遷移開始演出が実行されていません";
constexpr const char* kClosing = "遷移終了演出実行中です";

double FrameClock() { return engine::Engine::Current().GetTime().TimeSinceStart(); }

}  // namespace

SceneTransition::SceneTransition(std::string targetSceneName,
                                 engine::Ref<TransitionEffectBase> transitionEffect)
    : targetSceneName(std::move(targetSceneName)), transitionEffect(transitionEffect) {}

// The public steps pass an owning pointer by value into static coroutines, so the coroutine frame
// keeps the object alive across waits. shared_from_this throws when no shared_ptr owns the object.
engine::Task<> SceneTransition::StartTransition() { return RunStart(shared_from_this()); }
engine::Task<> SceneTransition::OpenTransition() { return RunOpen(shared_from_this()); }
engine::Task<> SceneTransition::ChangeScene() { return RunChangeScene(shared_from_this()); }
engine::Task<> SceneTransition::CloseTransition() { return RunClose(shared_from_this()); }

void SceneTransition::ResetTransition() {
  if (TransitionEffectBase* effect = transitionEffect.Get()) {
    effect->ResetEffect();
  }
}

void SceneTransition::Cancel() { m_Cancel.Cancel(); }

std::string_view SceneTransition::StateName(TransitionState state) {
  switch (state) {
    case TransitionState::Ready:
      return "Ready";
    case TransitionState::OpenStart:
      return "OpenStart";
    case TransitionState::OpenEnd:
      return "OpenEnd";
    case TransitionState::LoadStart:
      return "LoadStart";
    case TransitionState::LoadEnd:
      return "LoadEnd";
    case TransitionState::CloseStart:
      return "CloseStart";
    case TransitionState::CloseEnd:
      return "CloseEnd";
  }
  return "?";
}

// One debug line per state, so that a log shows the course of every change.
void SceneTransition::SetState(TransitionState state) {
  transitionState = state;
  engine::Log::Debug("Scene transition to '" + targetSceneName +
                     "': " + std::string(StateName(state)));
}

// Looks the effect up anew at each use, since it can be destroyed between steps; the exception
// then takes the step's normal failure path.
TransitionEffectBase& SceneTransition::Effect() const {
  TransitionEffectBase* effect = transitionEffect.Get();
  if (!effect) {
    throw std::runtime_error("The transition effect of the change to '" + targetSceneName +
                             "' is gone");
  }
  return *effect;
}

engine::Task<> SceneTransition::RunStart(std::shared_ptr<SceneTransition> self) {
  co_await RunOpen(self);
  // A refused open still lets the load apply its own state test.
  co_await RunChangeScene(self);
}

engine::Task<> SceneTransition::RunOpen(std::shared_ptr<SceneTransition> self) {
  if (self->IsCancelled()) {
    co_return;
  }
  if (self->transitionState != TransitionState::Ready) {
    engine::Log::Error(kBusy);
    co_return;
  }
  // Set before the first wait, so a second open made meanwhile finds a state other than Ready and
  // is refused.
  self->SetState(TransitionState::OpenStart);
  try {
    co_await self->Effect().PlayTransitionOpenEffect(self->m_Cancel.Token());
  } catch (...) {
    // Once cancelled, whatever the effect threw is dropped and the state stays as it is.
    if (self->IsCancelled()) {
      co_return;
    }
    self->SetState(TransitionState::Ready);
    throw;
  }
  // An effect may also end normally after a cancel, so the flag is tested here too.
  if (!self->IsCancelled()) {
    self->SetState(TransitionState::OpenEnd);
  }
}

engine::Task<> SceneTransition::RunChangeScene(std::shared_ptr<SceneTransition> self) {
  if (self->IsCancelled()) {
    co_return;
  }
  if (self->transitionState != TransitionState::Ready &&
      self->transitionState != TransitionState::OpenEnd) {
    engine::Log::Error(kBusy);
    co_return;
  }
  // A load from Ready (the open half never played) never waits for the display time.
  const bool shouldWait = self->transitionState == TransitionState::OpenEnd;
  self->SetState(TransitionState::LoadStart);
  // Read before the load is requested, so loading counts towards the display time: with a display
  // time of 1.0 and a load of 0.4 seconds, the second wait lasts about 0.6.
  const double time = FrameClock();
  try {
    const engine::SceneLoad asyncOperation =
        engine::Engine::Current().GetScenes().LoadSceneAsync(self->targetSceneName);
    // Turned into an exception here, so that a load that failed at once is not waited for.
    if (asyncOperation.HasFailed()) {
      throw SceneLoadError(self->targetSceneName);
    }
    const engine::CancellationToken cancel = self->m_Cancel.Token();
    auto isLoaded = [asyncOperation] { return asyncOperation.IsDone(); };
    co_await engine::WaitUntil(isLoaded, cancel);
    if (shouldWait) {
      const double displayTime = self->Effect().DisplayTime();
      auto isShownLongEnough = [time, displayTime] { return FrameClock() - time >= displayTime; };
      co_await engine::WaitUntil(isShownLongEnough, cancel);
    }
  } catch (...) {
    if (self->IsCancelled()) {
      co_return;
    }
    self->SetState(TransitionState::Ready);
    throw;
  }
  self->SetState(TransitionState::LoadEnd);
}

engine::Task<> SceneTransition::RunClose(std::shared_ptr<SceneTransition> self) {
  if (self->IsCancelled()) {
    co_return;
  }
  const TransitionState state = self->transitionState;
  if (state == TransitionState::Ready || state == TransitionState::OpenStart) {
    engine::Log::Error(kNotOpened);
    co_return;
  }
  // While a close waits for the load the state is still OpenEnd, LoadStart or LoadEnd, so only the
  // pending flag reveals it.
  if (state == TransitionState::CloseStart || state == TransitionState::CloseEnd ||
      self->m_IsClosePending) {
    engine::Log::Error(kClosing);
    co_return;
  }
  self->m_IsClosePending = true;
  try {
    TransitionEffectBase& effect = self->Effect();
    // The wait also ends when the effect's object is destroyed; that ends the close cancelled.
    const engine::CancellationToken effectGone = effect.DestroyToken();
    // A raw pointer is enough: this frame's `self` owns the transition for as long as the wait
    // runs.
    const SceneTransition* raw = self.get();
    auto isLoadEnd = [raw, effectGone] {
      return raw->transitionState == TransitionState::LoadEnd ||
             effectGone.IsCancellationRequested();
    };
    co_await engine::WaitUntil(isLoadEnd, self->m_Cancel.Token());
    // The wait ends for either reason, so this tells them apart before the effect is used.
    if (effectGone.IsCancellationRequested()) {
      throw engine::TaskCanceled();
    }
    // From here the CloseStart state refuses a second close, and the flag has done its work.
    self->m_IsClosePending = false;
    self->SetState(TransitionState::CloseStart);
    co_await self->Effect().PlayTransitionCloseEffect(self->m_Cancel.Token());
  } catch (...) {
    self->m_IsClosePending = false;
    if (self->IsCancelled()) {
      co_return;
    }
    self->SetState(TransitionState::Ready);
    throw;
  }
  if (!self->IsCancelled()) {
    // A finished close returns to Ready, not CloseEnd, which makes IsRunning false and lets the
    // manager accept the next request.
    self->SetState(TransitionState::Ready);
  }
}
