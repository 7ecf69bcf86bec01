#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/math/Vector.h"

// The data side of the UI tween library: what one track moves and how, and the sets of tracks
// that scenes and shared presets configure. Plain records; UIAnimationHelper runs them.
namespace Sorvane::Coffee::Transition {

enum class PlayDirection : std::int32_t { Reverse = -1, Forward = 1 };

// Play continues from the current track state, Replay restarts, Skip jumps to the end.
enum class PlayMode : std::int32_t { Play = 0, Replay = 1, Skip = 2 };

// The states of a UITransition; a set of tracks names the one it animates. A new transition is
// in none of them (the value 0).
enum class State : std::int32_t { Show = 1, Idle = 2, Hide = 4, Press = 16, Click = 32 };

// One track: one property of the element, moved from its resting value towards a target along a
// curve (the curve maps the track's progress 0..1 to the blend factor).
struct UITweenData {
  enum class LoopMode : std::int32_t {
    Once = 0,
    Loop = 1,
    DelayedLoop = 2,
    PingPong = 3,
    DelayedPingPong = 4
  };
  // Also the index of the track's running state in UIAnimationHelper.
  enum class PropertyType : std::int32_t {
    Position = 0,
    Rotation = 1,
    Scale = 2,
    Size = 3,
    Alpha = 4,
    Custom = 5
  };
  static constexpr int kPropertyCount = 6;

  // The target is the resting value plus `movement`; when false, `movement` itself.
  bool relative = true;
  // One pass, in seconds; below 0.01 counts as 0.01.
  float duration = 0.2f;
  // Before the track starts, and between the cycles of the delayed loop modes.
  float delay = 0.0f;
  engine::AnimationCurve curve;
  LoopMode loop = LoopMode::Once;
  PropertyType propertyType = PropertyType::Custom;
  // Size uses x and y, Alpha uses x.
  engine::Vector3 movement;
};

struct UIAnimationPreset;

// A set of tracks, for one state of a UITransition (`m_State`) or for a UIAnimation. A preset,
// when set, supplies the tracks instead of the set's own.
struct UIAnimationData {
  State m_State{};
  std::shared_ptr<const UIAnimationPreset> m_Preset;
  std::vector<UITweenData> m_TweenDatas;

  // The preset's own tracks when there is a preset (its preset is not followed), else ours.
  const std::vector<UITweenData>& TweenDatas() const;
};

// A configuration asset holding one set of tracks that many elements share.
struct UIAnimationPreset {
  UIAnimationData m_AnimationData;
};

inline const std::vector<UITweenData>& UIAnimationData::TweenDatas() const {
  return m_Preset ? m_Preset->m_AnimationData.m_TweenDatas : m_TweenDatas;
}

}  // namespace Sorvane::Coffee::Transition
