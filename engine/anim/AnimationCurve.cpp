/*
 * Stores keyframes sorted by time and blends between the two that surround a requested time. The
 * constructors and AddKey re-sort the keys, which Evaluate relies on for its binary search. The
 * factory functions only choose keys and tangents, so every curve shape goes through the same
 * evaluation.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_Keys(keys) { SortKeys(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero; they get a flat slope instead.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return {{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return {{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(const Keyframe& key) {
  m_Keys.push_back(key);
  SortKeys();
}

void AnimationCurve::SortKeys() {
  // Stable, so keys with equal times keep their insertion order; past that time the last of them
  // starts the next segment.
  std::stable_sort(m_Keys.begin(), m_Keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0.0f;
  if (std::isnan(time) || time <= m_Keys.front().time) return m_Keys.front().value;
  if (time >= m_Keys.back().time) return m_Keys.back().value;
  // The early returns leave a time strictly inside the curve, so a later key exists and it is
  // never the first one.
  const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  if (span <= 0.0f) return k1.value;
  // A stepped key (infinite tangent) holds its value to the next key.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  // Hermite weights over s in 0..1. EaseInOut(0, 0, 1, 1) at 0.25 has zero tangents, leaving h01 =
  // -0.03125 + 0.1875 = 0.15625.
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace engine
