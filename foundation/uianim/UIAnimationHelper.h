#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"
#include "foundation/uianim/UIAnimationData.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace Sorvane::Coffee::Transition {

// The running state of one element's tracks: a rate and a delay counter per property type
// (tracks of the same type in a set share them), the element's resting values, and the
// callbacks of the end of a set. Its owner (UIAnimation, UITransition) steps it once per frame
// in the late phase. The resting values are taken at the first step after creation or a Stop and
// written back only by Stop, so a finished set leaves the element in its final pose.
// Main thread only.
class UIAnimationHelper {
public:
  using Callback = std::function<void()>;

  // Skip jumps to the end (no delay), Replay restarts after `delay`, Play keeps the track state.
  // The callback replaces the end-of-set callbacks.
  void Play(PlayDirection dir, PlayMode mode, Callback callback, float delay);
  // Writes the resting values back (when taken) and forgets them; the callbacks are invoked
  // only when asked, and cleared either way.
  void Stop(bool withCallback);
  // Every rate to `rate`, every delay counter to -delay: each track waits `delay` plus its own.
  void ResetTime(PlayDirection dir, float rate, float delay);

  // One frame step of the tracks on `target`; reverse evaluation reads the curve mirrored
  // (Show sets describe where the element comes from); onceOnly plays every track once.
  void Update(engine::GameObject& target, const std::vector<UITweenData>& datas,
              bool ignoreTimeScale, bool evaluateReverse, bool onceOnly);
  // Writes the current value of every track to the element.
  void Apply(const std::vector<UITweenData>& datas, bool evaluateReverse);

  void Cache(engine::GameObject& target);
  void StoreBackup();
  void RestoreBackup();

  std::array<float, UITweenData::kPropertyCount> m_Rates{};
  std::array<float, UITweenData::kPropertyCount> m_Delays{};
  engine::UiEvent<> onFinished;

  // The resting values.
  engine::Vector3 position;
  engine::Vector3 rotation;
  engine::Vector3 scale = engine::Vector3::One();
  engine::Vector3 size;
  float alpha = 1.0f;

  bool isPlaying = false;
  bool m_Backuped = false;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Transform> m_Transform;
  PlayDirection playDirection = PlayDirection::Forward;

private:
  // One track's frame: delay, advance and loop rule. True when the track may let the set end
  // (a Once track that passed its end this frame).
  bool StepTrack(const UITweenData& data, float dt, bool onceOnly);

  bool m_IsLookedUp = false;
};

}  // namespace Sorvane::Coffee::Transition
