#pragma once
// Runs every tween of a scene: steps their clocks once per frame (after tasks, before late
// update), applies delays, easing and loops, ends tweens whose target is gone, and calls the
// completion callbacks. Tweens are held by generational handles; a handle outlives its tween
// safely and reads as inactive. Tweens started or killed while the runner steps are queued or
// marked and take effect after the step (the list is never changed while it is walked).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine {

struct TweenHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a tween
  constexpr bool operator==(const TweenHandle&) const = default;
};

class TweenRunner {
public:
  TweenHandle Start(std::unique_ptr<Tween> tween);

  bool IsActive(TweenHandle handle) const;
  // Ends a tween; with `complete` it first jumps to its end value and calls its completion.
  void Kill(TweenHandle handle, bool complete = false);
  // Ends every tween of one target; returns how many.
  int KillTarget(std::uint64_t targetKey, bool complete = false);
  bool HasTweens(std::uint64_t targetKey) const;
  int ActiveCount() const;
  void Clear();

  void Tick(float scaledDelta, float unscaledDelta);

private:
  struct Slot {
    std::unique_ptr<Tween> tween;
    std::uint32_t generation = 1;
    float elapsed = 0.0f;  // seconds since start, delay included
    bool begun = false;
    bool dead = true;
  };

  Slot* Find(TweenHandle handle);
  const Slot* Find(TweenHandle handle) const;
  void Finish(Slot& slot, bool complete);
  // Returns true when the tween has played all its loops.
  static bool Step(Slot& slot, float delta);

  std::vector<Slot> m_Slots;
  std::vector<std::uint32_t> m_Active;  // slot indices in start order
  std::vector<std::uint32_t> m_Free;
  std::vector<std::uint32_t> m_Started;  // started during a tick, joined after it
  bool m_IsTicking = false;
};

}  // namespace engine
