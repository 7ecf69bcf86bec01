#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "foundation/transition/TransitionEffectBase.h"

// Raised by a scene change whose target scene cannot be loaded (no scene of that name).
class SceneLoadError : public std::runtime_error {
public:
  explicit SceneLoadError(const std::string& sceneName)
      : std::runtime_error("Scene '" + sceneName + "' cannot be loaded") {}
};

// One scene change: the target scene, the effect that hides the change, and how far the change
// has come. It plays the effect's open half, loads the target scene (replacing the loaded ones),
// keeps the effect up for at least the effect's minimum display time counted in scaled time
// from the start of the load, and plays the close half when the new scene asks for it after the
// load. Each step first tests the state and refuses, with a log, what the state does not allow;
// a failing step returns the state to Ready and passes its failure on, leaving the effect as it
// was. The transition manager makes one per accepted request and is its only user.
//
// A transition that a forced request replaced is cancelled: its steps stop at their next frame
// check, never start a load, never touch the effect again, and complete without failure.
// Made with std::make_shared: its steps keep it alive while they run. Main thread only.
class SceneTransition : public std::enable_shared_from_this<SceneTransition> {
public:
  enum class TransitionState : std::int32_t {
    Ready = 0,       // nothing under way: new, finished, or ended by a failure
    OpenStart = 1,   // the open effect is playing
    OpenEnd = 2,     // the open effect has ended; the load has not started
    LoadStart = 3,   // loading, or the minimum display time is not over
    LoadEnd = 4,     // loaded and shown long enough; waiting for the close
    CloseStart = 5,  // the close effect is playing
    CloseEnd = 6,    // counted as not running; no step leaves a transition in it
  };

  SceneTransition(std::string targetSceneName, engine::Ref<TransitionEffectBase> transitionEffect);

  // The open half, then the load.
  engine::Task<> StartTransition();
  engine::Task<> OpenTransition();
  // The load, with the minimum display time when the open half has played.
  engine::Task<> ChangeScene();
  // Waits for the load's end, then plays the close half. A second close while one waits for
  // the load is refused like a close that is playing.
  engine::Task<> CloseTransition();
  // The effect hidden at once; the state is not touched.
  void ResetTransition();
  // Stops this transition's steps for good (a forced request replaced it).
  void Cancel();

  static std::string_view StateName(TransitionState state);

  bool IsRunning() const {
    return transitionState != TransitionState::Ready &&
           transitionState != TransitionState::CloseEnd;
  }

  std::string targetSceneName;
  engine::Ref<TransitionEffectBase> transitionEffect;
  TransitionState transitionState = TransitionState::Ready;

private:
  static engine::Task<> RunStart(std::shared_ptr<SceneTransition> self);
  static engine::Task<> RunOpen(std::shared_ptr<SceneTransition> self);
  static engine::Task<> RunChangeScene(std::shared_ptr<SceneTransition> self);
  static engine::Task<> RunClose(std::shared_ptr<SceneTransition> self);

  void SetState(TransitionState state);
  bool IsCancelled() const { return m_Cancel.IsCancellationRequested(); }
  TransitionEffectBase& Effect() const;

  engine::CancellationSource m_Cancel;
  bool m_IsClosePending = false;
};
