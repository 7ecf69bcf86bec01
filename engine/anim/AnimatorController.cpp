/*
 * Turns the JSON form of a controller into states that share ownership of read-only clips, and
 * looks those states up by name. FromJson builds each clip completely, with CurveFromKeys
 * supplying its curves, before attaching it to its state. Any exception on the way rejects the
 * whole controller, so callers never get a partly read one.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

AnimationCurve CurveFromKeys(const nlohmann::json& keys) {
  std::vector<Keyframe> frames;
  for (const auto& key : keys) {
    // The exception is caught in FromJson, so one bad key makes the whole controller malformed.
    if (!key.is_array() || key.size() < 2)
      throw std::invalid_argument("a key needs a time and a value");
    Keyframe frame{key[0].get<float>(), key[1].get<float>(), 0.0f, 0.0f};
    // Tangents count only as a pair: a key of three numbers is treated as one without tangents.
    if (key.size() >= 4) {
      frame.inTangent = key[2].get<float>();
      frame.outTangent = key[3].get<float>();
    }
    frames.push_back(frame);
  }
  std::stable_sort(frames.begin(), frames.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Keys given without tangents join by straight lines.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto& key = keys[i];
    if (key.size() >= 4) continue;
    // A slope needs a later time on the right, or the division would fail; otherwise the tangent
    // stays 0. Keys (0, 0.8) and (0.3, 1) give 0.2 / 0.3, about 0.67. The two sides are computed
    // separately, so a corner keeps a different slope on each side.
    if (i + 1 < frames.size() && frames[i + 1].time > frames[i].time) {
      frames[i].outTangent =
          (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
    }
    if (i > 0 && frames[i].time > frames[i - 1].time) {
      frames[i].inTangent =
          (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time);
    }
  }
  return AnimationCurve(std::move(frames));
}

}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorState> states,
                                       std::string defaultState)
    : m_Name(std::move(name)),
      m_States(std::move(states)),
      m_DefaultState(std::move(defaultState)) {}

std::optional<AnimatorController> AnimatorController::FromJson(std::string_view name,
                                                               const nlohmann::json& json) {
  try {
    std::vector<AnimatorState> states;
    for (const auto& s : json.at("states")) {
      AnimatorState state;
      state.name = s.at("name").get<std::string>();
      state.speed = s.value("speed", 1.0f);
      // The clip is optional; without one the state keeps an empty pointer.
      if (const auto c = s.find("clip"); c != s.end()) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = c->value("name", state.name);
        clip->length = c->value("length", 0.0f);
        clip->loop = c->value("loop", false);
        for (const auto& curve : c->value("curves", nlohmann::json::array())) {
          // Path may be omitted and defaults to the object itself, but a missing property or keys
          // throws.
          clip->curves.push_back({curve.value("path", ""), curve.at("property").get<std::string>(),
                                  CurveFromKeys(curve.at("keys"))});
        }
        for (const auto& e : c->value("events", nlohmann::json::array())) {
          clip->events.push_back({e.at("time").get<float>(), e.at("function").get<std::string>(),
                                  e.value("string", ""), e.value("float", 0.0f),
                                  e.value("int", 0)});
        }
        // Puts events in time order whatever their order in the file; events at the same time keep
        // their file order.
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        state.clip = std::move(clip);
      }
      states.push_back(std::move(state));
    }
    // Falls back to the first state's name, and has to run before the states are moved away below.
    // The name is not checked here: if no state has it, DefaultState returns null.
    std::string defaultState =
        json.value("defaultState", states.empty() ? std::string() : states.front().name);
    return AnimatorController(std::string(name), std::move(states), std::move(defaultState));
  } catch (const std::exception& error) {  // json's own errors and ours
    Log::Warning("Animation controller \"" + std::string(name) +
                 "\" is malformed: " + error.what());
    return std::nullopt;
  }
}

// A linear search, so the first of several states with the same name wins. The pointer refers into
// this controller's own vector and is valid only as long as that is.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  const auto it = std::find_if(m_States.begin(), m_States.end(),
                               [&](const AnimatorState& s) { return s.name == name; });
  return it == m_States.end() ? nullptr : &*it;
}

const AnimatorState* AnimatorController::DefaultState() const { return FindState(m_DefaultState); }

}  // namespace engine
