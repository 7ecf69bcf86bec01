#pragma once

#include "engine/core/Component.h"
#include "foundation/uianim/UIAnimationData.h"
#include "foundation/uianim/UIAnimationHelper.h"

namespace Sorvane::Coffee::Transition {

// Plays one set of tracks on its own object: a looping glow, a bouncing arrow, a one-off
// pop-in. It plays on creation when so configured and steps once per frame in the late phase
// while it is enabled and playing; disabling it only pauses the stepping. The scenes configure
// it; no game code calls it. At most one per object.
class UIAnimation : public engine::Component {
public:
  void Play(PlayDirection dir, PlayMode mode, UIAnimationHelper::Callback callback, float delay);
  void PlayForward() { Play(PlayDirection::Forward, PlayMode::Play, nullptr, 0.0f); }
  void PlayReverse() { Play(PlayDirection::Reverse, PlayMode::Play, nullptr, 0.0f); }
  // Back to the resting pose, no callback.
  void Stop();
  void Pause() { isPlaying = false; }
  void Resume() { isPlaying = true; }

  bool m_PlayOnCreate = false;
  bool m_IgnoreTimeScale = true;
  UIAnimationData m_AnimationData;
  UIAnimationHelper helper;
  bool isPlaying = false;

protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Sorvane::Coffee::Transition
