/*
 * Turns the real time between frames into clamped steps, unscaled and scaled, and adds them to
 * running totals. The getters return what BeginFrame last stored, so it must run before a frame's
 * other work.
 */
#include "engine/core/Time.h"

#include "engine/core/Backend.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <string>

namespace engine {

Time::Time(const Backend& backend)
    : m_Backend(&backend), m_StartRealTime(backend.RealTimeSeconds()) {}

void Time::SetTimeScale(float scale) {
  // Written as a negated test so that NaN is refused too.
  if (!(scale >= 0.0f)) {
    Log::Error("Time scale must not be negative: " + std::to_string(scale));
    return;
  }
  m_TimeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Log::Error("Maximum frame time must be positive: " + std::to_string(seconds));
    return;
  }
  m_MaximumDeltaTime = seconds;
}

double Time::RealTimeSinceStartup() const { return m_Backend->RealTimeSeconds() - m_StartRealTime; }

void Time::BeginFrame(double realDelta) {
  // With a limit of 0.25 and a scale of 0.5, a 2-second stall gives 0.25 unscaled and 0.125
  // scaled; a negative delta becomes 0.
  const double unscaled = std::clamp(realDelta, 0.0, static_cast<double>(m_MaximumDeltaTime));
  m_UnscaledDeltaTime = static_cast<float>(unscaled);
  m_DeltaTime = static_cast<float>(unscaled * m_TimeScale);
  m_UnscaledTimeSinceStart += unscaled;
  m_TimeSinceStart += unscaled * m_TimeScale;
  ++m_FrameCount;
}

}  // namespace engine
