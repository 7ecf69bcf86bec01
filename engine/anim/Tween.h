#pragma once
// A tween is a small object that changes one value of one target over time. It implements
// only Update(t), the value at eased progress t (0 at the start, 1 at the end); the runner owns
// the clock, the delay, the easing, the loops and the completion. A tween keeps a weak handle
// on its target and reports when the target is gone, so a destroyed target ends its tweens.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween {
public:
  virtual ~Tween() = default;

  // Which target this tween changes: the runner finds all tweens of one target by it.
  virtual std::uint64_t TargetKey() const = 0;
  // False once the target no longer exists.
  virtual bool IsTargetAlive() const = 0;
  // Called when the delay is over, before the first Update: the time to read the start value.
  virtual void Begin() {}
  virtual void Update(float t) = 0;

  Tween& SetDuration(float seconds) {
    m_Duration = seconds;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    m_Delay = seconds;
    return *this;
  }
  Tween& SetEase(Ease ease) {
    m_Ease = ease;
    m_Curve.reset();
    return *this;
  }
  // A curve over 0..1 in place of an easing.
  Tween& SetCurve(AnimationCurve curve) {
    m_Curve = std::move(curve);
    return *this;
  }
  // -1 loops for ever; 1 plays once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
    m_Loops = count;
    m_LoopType = type;
    return *this;
  }
  Tween& SetIgnoreTimeScale(bool ignore) {
    m_IgnoreTimeScale = ignore;
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return *this;
  }

  float Duration() const { return m_Duration; }
  float Delay() const { return m_Delay; }
  int Loops() const { return m_Loops; }
  LoopType GetLoopType() const { return m_LoopType; }
  bool IsIgnoringTimeScale() const { return m_IgnoreTimeScale; }

  float Shape(float t) const { return m_Curve ? m_Curve->Evaluate(t) : Evaluate(m_Ease, t); }

private:
  friend class TweenRunner;
  float m_Duration = 0.3f;
  float m_Delay = 0.0f;
  Ease m_Ease = Ease::OutQuad;
  std::optional<AnimationCurve> m_Curve;
  int m_Loops = 1;
  LoopType m_LoopType = LoopType::Restart;
  bool m_IgnoreTimeScale = false;
  std::function<void()> m_OnComplete;
};

}  // namespace engine
