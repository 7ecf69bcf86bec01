/*
 * Advances tracks frame by frame and writes the result to an element's transform and canvas group.
 * Update takes the resting values if none are held, moves the per-property rates through
 * StepTrack, then Apply turns the rates into values blended from those resting values. Play
 * prepares rates, delay counters and callbacks for the next Update without touching the element,
 * while Stop also puts the resting pose back. Callbacks are moved out of the member before they
 * run, so one of them can start a new play.
 */
#include "foundation/uianim/UIAnimationHelper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Transform.h"

namespace Sorvane::Coffee::Transition {
namespace {

using LoopMode = UITweenData::LoopMode;
using PropertyType = UITweenData::PropertyType;

// Floor for the divisor in StepTrack: a zero duration would otherwise divide by zero. At 0.01 a
// frame of 0.016 s moves the rate by 1.6, a whole pass.
constexpr float kMinimumDuration = 0.01f;

bool IsPingPong(LoopMode mode) {
  return mode == LoopMode::PingPong || mode == LoopMode::DelayedPingPong;
}

// Wraps towards the floor, so negative values land in range too: Repeat(-0.25, 2) gives 1.75,
// which reverse ping-pongs rely on.
float Repeat(float value, float length) { return value - length * std::floor(value / length); }

// The track's progress from its rate: 0..1 runs forward, 1..2 is the way back of a ping-pong.
float Progress(float rate) {
  // A triangle wave: rate 0.25 gives x = 1.25 and progress 0.25, rate 1 gives x = 0 and progress
  // 1, rate 1.5 gives x = 0.5 and progress 0.5.
  const float x = Repeat(rate + 1.0f, 2.0f);
  return x >= 0.0f ? std::abs(std::min(x, 2.0f) - 1.0f) : 1.0f;
}

engine::Vector3 Blend(const engine::Vector3& resting, const engine::Vector3& movement,
                      bool relative, float v) {
  return engine::Vector3::Lerp(resting, relative ? resting + movement : movement, v);
}

}  // namespace

void UIAnimationHelper::Play(PlayDirection dir, PlayMode mode, Callback callback, float delay) {
  const bool isForward = dir == PlayDirection::Forward;
  if (mode == PlayMode::Skip) {
    ResetTime(dir, isForward ? 1.0f : 0.0f, 0.0f);
  } else if (mode == PlayMode::Replay) {
    ResetTime(dir, isForward ? 0.0f : 1.0f, delay);
  }
  onFinished.RemoveAllListeners();
  if (callback) {
    onFinished.AddListener(std::move(callback));
  }
  playDirection = dir;
  isPlaying = true;
}

void UIAnimationHelper::Stop(bool withCallback) {
  isPlaying = false;
  ResetTime(PlayDirection::Forward, 0.0f, 0.0f);
  if (m_Backuped) {
    RestoreBackup();
    m_Backuped = false;
  }
  engine::UiEvent<> taken = std::exchange(onFinished, {});
  if (withCallback) {
    taken.Invoke();
  }
}

void UIAnimationHelper::ResetTime(PlayDirection dir, float rate, float delay) {
  playDirection = dir;
  m_Rates.fill(rate);
  // The counters start below zero: with 0.3 here and a track delay of 0.2, the counter climbs from
  // -0.3 to 0.2, a wait of 0.5 s.
  m_Delays.fill(-delay);
}

void UIAnimationHelper::Cache(engine::GameObject& target) {
  if (!m_IsLookedUp) {
    m_IsLookedUp = true;
    m_Transform = target.GetComponent<engine::Transform>();
    m_CanvasGroup = target.GetComponent<engine::CanvasGroup>();
  }
  // Must precede Apply, which blends from these values. They are not retaken while held, or an
  // animated pose would become the resting one.
  if (!m_Backuped) {
    StoreBackup();
  }
}

void UIAnimationHelper::StoreBackup() {
  m_Backuped = true;
  if (engine::Transform* transform = m_Transform.Get()) {
    rotation = transform->EulerAngles();
    scale = transform->LocalScale();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) {
      size = engine::Vector3(rect->SizeDelta(), 0.0f);
      position = rect->AnchoredPosition3D();
    } else {
      size = {};
      position = transform->LocalPosition();
    }
  }
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
    alpha = group->Alpha();
  }
}

void UIAnimationHelper::RestoreBackup() {
  if (engine::Transform* transform = m_Transform.Get()) {
    transform->SetEulerAngles(rotation);
    transform->SetLocalScale(scale);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) {
      rect->SetSizeDelta(size.XY());
      rect->SetAnchoredPosition3D(position);
    } else {
      transform->SetLocalPosition(position);
    }
  }
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) {
    group->SetAlpha(alpha);
  }
}

bool UIAnimationHelper::StepTrack(const UITweenData& data, float dt, bool onceOnly) {
  const auto i = static_cast<std::size_t>(data.propertyType);
  const LoopMode mode = onceOnly ? LoopMode::Once : data.loop;
  const bool isForward = playDirection == PlayDirection::Forward;

  if (m_Delays[i] < data.delay) {
    m_Delays[i] += dt;
    if (m_Delays[i] < data.delay) {
      // The rate stays untouched, so Apply shows the pose set by ResetTime: at rate 1, a reverse
      // play waits at the far end of its track.
      return false;
    }
    // The track starts now; the counter's overshoot is added to this frame's step.
    m_Rates[i] = isForward ? 0.0f : (IsPingPong(mode) ? 2.0f : 1.0f);
    dt += m_Delays[i] - data.delay;
  }

  const float direction = isForward ? 1.0f : -1.0f;
  float c = m_Rates[i] + dt * direction / std::max(data.duration, kMinimumDuration);
  bool hasEnded = false;
  // Without a delay the delayed modes must fall through to the plain ones: DelayedLoop would set
  // the rate to 1, pass 1 again next frame and stay frozen there.
  const bool hasDelayedCycle = data.delay > 0.0f;
  switch (mode) {
    case LoopMode::Once:
      // The comparison is strict: a rate landing exactly on 1 ends one frame later. A finished
      // track passes the limit again on each later step with a positive dt, so it keeps reporting
      // its end while longer tracks run.
      hasEnded = c < 0.0f || c > 1.0f;
      c = std::clamp(c, 0.0f, 1.0f);
      break;
    case LoopMode::DelayedLoop:
      if (hasDelayedCycle && (isForward ? c > 1.0f : c < 0.0f)) {
        // Hold the end value, wait the delay again, then restart from the start.
        m_Delays[i] = 0.0f;
        c = isForward ? 1.0f : 0.0f;
        break;
      }
      [[fallthrough]];
    case LoopMode::Loop:
      // Keeps the part beyond the limit: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
      c = std::clamp(c - std::floor(c), 0.0f, 1.0f);
      break;
    case LoopMode::DelayedPingPong:
      if (hasDelayedCycle && (isForward ? c > 2.0f : c < 0.0f)) {
        m_Delays[i] = 0.0f;
        // Both directions rest at 0, as rates 0 and 2 give the same progress.
        c = 0.0f;
        break;
      }
      [[fallthrough]];
    case LoopMode::PingPong:
      c = std::clamp(Repeat(c, 2.0f), 0.0f, 2.0f);
      break;
  }
  m_Rates[i] = c;
  return hasEnded;
}

void UIAnimationHelper::Update(engine::GameObject& target, const std::vector<UITweenData>& datas,
                               bool ignoreTimeScale, bool evaluateReverse, bool onceOnly) {
  Cache(target);
  const engine::Time& time = engine::Engine::Current().GetTime();
  const float dt = ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
  // An empty set stays finished, so its callbacks run on the first step.
  bool isFinished = true;
  for (const UITweenData& data : datas) {
    const bool isOnce = onceOnly || data.loop == LoopMode::Once;
    // A track still in its delay, a looping track and a Once track short of its end all keep
    // the set playing.
    if (!StepTrack(data, dt, onceOnly) || !isOnce) {
      isFinished = false;
    }
  }
  Apply(datas, evaluateReverse);

  // Set before the callbacks run; afterwards it would overwrite the flag of a play they start.
  isPlaying = !isFinished;
  if (isFinished) {
    // Callbacks may start a new play with new callbacks; those are kept for its end.
    engine::UiEvent<> taken = std::exchange(onFinished, {});
    taken.Invoke();
  }
}

void UIAnimationHelper::Apply(const std::vector<UITweenData>& datas, bool evaluateReverse) {
  engine::Transform* transform = m_Transform.Get();
  auto* rect = dynamic_cast<engine::RectTransform*>(transform);
  engine::CanvasGroup* group = m_CanvasGroup.Get();
  for (const UITweenData& data : datas) {
    const float t = Progress(m_Rates[static_cast<std::size_t>(data.propertyType)]);
    // Mirroring turns an ease-in into an ease-out: for a curve x * x at t = 0.25, the plain value
    // is 0.0625 and the mirrored one 0.4375.
    const float v = evaluateReverse ? 1.0f - data.curve.Evaluate(1.0f - t) : data.curve.Evaluate(t);
    switch (data.propertyType) {
      case PropertyType::Position:
        if (rect) {
          rect->SetAnchoredPosition3D(Blend(position, data.movement, data.relative, v));
        } else if (transform) {
          transform->SetLocalPosition(Blend(position, data.movement, data.relative, v));
        }
        break;
      case PropertyType::Rotation:
        if (transform) {
          transform->SetEulerAngles(Blend(rotation, data.movement, data.relative, v));
        }
        break;
      case PropertyType::Scale:
        if (transform) {
          transform->SetLocalScale(Blend(scale, data.movement, data.relative, v));
        }
        break;
      case PropertyType::Size:
        if (rect) {
          const engine::Vector3 movement(data.movement.x, data.movement.y, 0.0f);
          rect->SetSizeDelta(Blend(size, movement, data.relative, v).XY());
        }
        break;
      case PropertyType::Alpha:
        if (group) {
          const float target = data.relative ? alpha + data.movement.x : data.movement.x;
          group->SetAlpha(alpha + (target - alpha) * v);
        }
        break;
      // Writes nothing, yet the track's time still counts towards the end of the set.
      case PropertyType::Custom:
        break;
    }
  }
}

}  // namespace Sorvane::Coffee::Transition
