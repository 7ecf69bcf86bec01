#pragma once
// A keyframe curve: values at times, joined by cubic Hermite segments whose slopes are the
// keys' tangents. Outside its keys a curve holds its first or last value. Used for tween
// easing tracks, animation clips and bent text.

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: a smooth S from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // An empty curve evaluates to 0. At a key's own time the result is exactly its value.
  float Evaluate(float time) const;

  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& Keys() const { return m_Keys; }
  bool IsEmpty() const { return m_Keys.empty(); }
  float Duration() const {
    return m_Keys.empty() ? 0.0f : m_Keys.back().time - m_Keys.front().time;
  }

private:
  void SortKeys();
  std::vector<Keyframe> m_Keys;
};

}  // namespace engine
