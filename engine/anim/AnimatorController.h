#pragma once
// Animation data: a clip is a set of curves, each bound to a property of the animated object
// or of a descendant named by a relative path ("Root/Panel", "" for the object itself), plus
// events at set times; a controller is a set of named states, each playing one clip at a speed.
// Both are shared, read-only data; an Animator keeps the playing state.
//
// Properties a clip can drive: position.x|y|z (the anchored position of a UI element, else the
// local position), rotation.x|y|z (local Euler degrees), scale.x|y|z, size.x|y (size delta),
// alpha (the canvas group's), color.r|g|b|a (the graphic's), fill (an image's fill amount),
// active (on when >= 0.5), and any other name a component of the target accepts.
//
// The JSON form (a configuration asset):
//   {"defaultState": "Idle",
//    "states": [{"name": "Open", "speed": 1,
//                "clip": {"length": 0.3, "loop": false,
//                         "curves": [{"path": "Root", "property": "scale.x",
//                                     "keys": [[0, 0.8], [0.3, 1]]}],
//                         "events": [{"time": 0.3, "function": "OnOpened"}]}}]}
// A key is [time, value] (straight lines between keys) or [time, value, in, out] tangents.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"

namespace engine {

struct CurveBinding {
  std::string path;
  std::string property;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<CurveBinding> curves;
  std::vector<AnimationEvent> events;  // by time
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that animates nothing
  float speed = 1.0f;
};

class AnimatorController {
public:
  AnimatorController() = default;
  AnimatorController(std::string name, std::vector<AnimatorState> states, std::string defaultState);

  // Reads the JSON form; nothing (and a log line naming the asset) when it is malformed.
  static std::optional<AnimatorController> FromJson(std::string_view name,
                                                    const nlohmann::json& json);

  const std::string& Name() const { return m_Name; }
  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* DefaultState() const;
  const std::vector<AnimatorState>& States() const { return m_States; }

private:
  std::string m_Name;
  std::vector<AnimatorState> m_States;
  std::string m_DefaultState;
};

}  // namespace engine
