#pragma once
// Tweens of UI and scene objects: position (anchored for UI elements, local otherwise),
// scale, rotation, a graphic's colour or alpha, and a canvas group's alpha. Each holds a weak
// handle on its target and is keyed by the target's object, so that
// Presentation::GetTweens().KillTarget(KeyOf(object)) ends all tweens of an object.
//
//   TweenPosition(rect, {0, 120, 0}, TweenOptions().Duration(0.3f).WithEase(Ease::OutBack));

#include <functional>

#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Transform;

// How a tween runs, written as a chain: TweenOptions().Duration(0.3f).WithEase(Ease::OutBack).
struct TweenOptions {
  float duration = 0.3f;
  Ease ease = Ease::OutQuad;
  float delay = 0.0f;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  std::function<void()> onComplete;

  TweenOptions& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
  TweenOptions& WithEase(Ease value) {
    ease = value;
    return *this;
  }
  TweenOptions& Delay(float seconds) {
    delay = seconds;
    return *this;
  }
  TweenOptions& Loops(int count, LoopType type = LoopType::Restart) {
    loops = count;
    loopType = type;
    return *this;
  }
  TweenOptions& IgnoreTimeScale(bool value = true) {
    ignoreTimeScale = value;
    return *this;
  }
  TweenOptions& OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
  }
};

// The key under which the tweens of an object are kept.
std::uint64_t TweenKeyOf(const GameObject& object);

// Each starts at the target's value at the end of the delay and runs on the current
// presentation's runner; the handle reads as inactive once the tween has ended.
TweenHandle TweenPosition(Transform& target, Vector3 to, const TweenOptions& options = {});
TweenHandle TweenScale(Transform& target, Vector3 to, const TweenOptions& options = {});
TweenHandle TweenRotation(Transform& target, Vector3 toEulerDegrees,
                          const TweenOptions& options = {});
TweenHandle TweenColor(Graphic& target, Color to, const TweenOptions& options = {});
TweenHandle TweenAlpha(Graphic& target, float to, const TweenOptions& options = {});
TweenHandle TweenAlpha(CanvasGroup& target, float to, const TweenOptions& options = {});
// A value of the caller's, for anything else (counters, custom properties); it ends when
// `owner` is destroyed.
TweenHandle TweenValue(const GameObject& owner, float from, float to,
                       std::function<void(float)> apply, const TweenOptions& options = {});

}  // namespace engine
