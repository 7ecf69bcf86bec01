#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/SingletonBehaviour.h"
#include "foundation/transition/FadeInOutEffect.h"
#include "foundation/transition/SceneTransition.h"

namespace Orvessa {

class BingoJoinEffect;

// The only road from one scene to the next. It picks the effect of the target scene (the join
// effect for "Game", the fade for every other), makes one SceneTransition per accepted request
// and keeps it as the current one, refusing (with a log) a request that arrives while the
// current one runs, unless it is forced: then the running one's effect is reset, the running one
// is cancelled and the new one starts. The effect stays up from before the old scene goes until
// the new scene has finished its set-up and called CloseTransition.
//
// Lives on the "Main" scene's persistent object with its two effects (below it) for the whole
// run; reached through SceneTransitionManager::Instance(). Main thread only.
class SceneTransitionManager : public SingletonBehaviour<SceneTransitionManager> {
public:
  // The whole change: open effect, then the load; runs on by itself.
  void StartTransition(std::string_view sceneName, bool force = false);
  // Starts a change and plays its open effect only; the load waits for ChangeScene. A refused
  // request ends at once without failure.
  engine::Task<> OpenTransition(std::string_view sceneName, bool force = false);
  // Starts the load of the current transition and returns.
  void ChangeScene();
  // As StartTransition, always with the fade; refused while a transition runs, forced or not,
  // and the effect it replaces is not reset.
  void FadeInOutTransition(std::string_view sceneName, bool force = false);
  // Plays the close effect of the current transition once its load has ended.
  engine::Task<> CloseTransition();

  // The effect for a target scene; names are compared exactly.
  engine::Ref<TransitionEffectBase> GetTransitionEffect(std::string_view sceneName) const;

  // The latest accepted transition, finished or not; none before the first request.
  std::shared_ptr<SceneTransition> transition;
  engine::Ref<FadeInOutEffect> fadeInOutEffect;
  engine::Ref<BingoJoinEffect> bingoJoinEffect;

protected:
  bool DontDestroy() const override { return true; }
  void OnCreate() override {}

private:
  // Step 1 of a new request: false (logged) while the current one runs and `force` is not set;
  // otherwise the current one is reset when asked and cancelled.
  bool ReleaseCurrent(bool force, bool reset);
  std::shared_ptr<SceneTransition> MakeCurrent(std::string_view sceneName,
                                               engine::Ref<TransitionEffectBase> effect);
};

}  // namespace Orvessa
