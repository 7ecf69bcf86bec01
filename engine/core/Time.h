#pragma once
// Time: the frame clock.

#include <cstdint>

namespace engine {

class Backend;

// The clock values of the current frame, fixed at the frame's start, plus the live real time.
// Scaled time runs at TimeScale (0 pauses it); unscaled time is real time between frames,
// clamped to MaximumDeltaTime so that a stall (a debugger, a slow load) is not one huge step.
class Time {
public:
  explicit Time(const Backend& backend);

  float DeltaTime() const { return m_DeltaTime; }
  float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
  float TimeScale() const { return m_TimeScale; }
  // Negative values are refused with a log.
  void SetTimeScale(float scale);
  std::int64_t FrameCount() const { return m_FrameCount; }
  // Scaled game time since the start, as of this frame's start.
  double TimeSinceStart() const { return m_TimeSinceStart; }
  double UnscaledTimeSinceStart() const { return m_UnscaledTimeSinceStart; }
  // Real time since the start, read live from the backend (not fixed per frame).
  double RealTimeSinceStartup() const;

  // Frames per second that Engine::Run paces to; 0 or less: as fast as the backend goes.
  int TargetFrameRate() const { return m_TargetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }
  float MaximumDeltaTime() const { return m_MaximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds);

  // Engine::Tick: starts a frame that follows `realDelta` seconds after the last one.
  void BeginFrame(double realDelta);

private:
  const Backend* m_Backend;
  float m_DeltaTime = 0.0f;
  float m_UnscaledDeltaTime = 0.0f;
  float m_TimeScale = 1.0f;
  float m_MaximumDeltaTime = 1.0f / 3.0f;
  std::int64_t m_FrameCount = 0;
  double m_TimeSinceStart = 0.0;
  double m_UnscaledTimeSinceStart = 0.0;
  double m_StartRealTime = 0.0;
  int m_TargetFrameRate = -1;
};

}  // namespace engine
