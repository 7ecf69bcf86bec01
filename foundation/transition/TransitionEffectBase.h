#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

// What the player sees while the scene changes: the open half hides the old scene, the close
// half reveals the new one. A scene transition plays the halves and can put the effect back to
// hidden at once. Each effect lives on the transition manager's persistent object and is shared
// by every transition that uses it. Main thread only.
class TransitionEffectBase : public engine::Component {
public:
  // Minimum display time of a transition using this effect, in scaled seconds counted from the
  // start of the scene load; a scene setting.
  float DisplayTime() const { return displayTime; }

  // Ends when the open half has ended; ends with TaskCanceled once `cancellationToken` is.
  virtual engine::Task<> PlayTransitionOpenEffect(engine::CancellationToken cancellationToken) = 0;
  virtual engine::Task<> PlayTransitionCloseEffect(engine::CancellationToken cancellationToken) = 0;
  // Hidden at once, without animation; a half still playing stops at its next frame.
  virtual void ResetEffect() = 0;

  float displayTime = 0.0f;
};
