/*
 * Tests game time, frame pacing and the device clock with frames whose length the test chooses, so
 * seconds pass without real waiting. Game time is scaled and its step is clamped, while real time
 * is neither, and the device clock follows real time once it has been set.
 */
#include "engine/core/DeviceClock.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTime, ScaledAndUnscaledTimeWithTheDeltaClamp) {
  testing::Headless h;
  Time& time = h.GetTime();
  time.SetTimeScale(2.0f);
  // Three frames of 0.1 s give 0.3 s unscaled and, at scale 2, 0.6 s scaled.
  h.RunFrames(3, 0.1);
  EXPECT_EQ(time.FrameCount(), 3);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.2f);
  EXPECT_NEAR(time.TimeSinceStart(), 0.6, 1e-9);
  EXPECT_NEAR(time.UnscaledTimeSinceStart(), 0.3, 1e-9);

  // A five-second stall counts as one maximum step for game time, not for real time.
  time.SetTimeScale(1.0f);
  h.RunFrames(1, 5.0);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), time.MaximumDeltaTime());
  // The whole stall counts here: 0.3 + 5.0 = 5.3 s.
  EXPECT_NEAR(time.RealTimeSinceStartup(), 5.3, 1e-9);

  // A negative scale is refused with one error line, and the former value 1 stays.
  time.SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(time.TimeScale(), 1.0f);
  EXPECT_EQ(h.Log().Texts(LogLevel::Error).size(), 1u);
}

TEST(FrameTime, RunPacesHeadlessFramesToTheTargetRate) {
  testing::Headless h;
  h.GetTime().SetTargetFrameRate(30);
  // 30 frames at 30 a second add up to one second of engine time.
  h.GetEngine().Run(30);
  EXPECT_EQ(h.GetTime().FrameCount(), 30);
  EXPECT_NEAR(h.GetTime().RealTimeSinceStartup(), 1.0, 1e-9);
  EXPECT_FLOAT_EQ(h.GetTime().UnscaledDeltaTime(), 1.0f / 30);
}

TEST(DeviceClock, ASetClockRunsWithRealTimeAndJumps) {
  testing::Headless h;
  DeviceClock& clock = h.GetEngine().GetDeviceClock();
  const DateTime start(2026, 3, 1, 23, 30, 0, DateTimeKind::Utc);
  // Nine hours after 23:30 UTC is 08:30 on the next day, so the offset also moves the local date.
  clock.Set(start, TimeSpan::FromHours(9));
  EXPECT_EQ(clock.UtcNow(), start);
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.Now(), DateTime(2026, 3, 2, 8, 30, 0));
  EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(clock.UtcOffset(), TimeSpan::FromHours(9));

  h.GetTime().SetTimeScale(0.0f);  // the device clock follows real time, not game time
  h.RunFrames(60, 0.25);
  // 60 frames of 0.25 s make 15 s, although the time scale is zero.
  EXPECT_EQ(clock.UtcNow(), start + TimeSpan::FromSeconds(15));
  clock.Jump(TimeSpan::FromDays(-1));
  EXPECT_EQ(clock.UtcNow(), start + TimeSpan::FromSeconds(15) - TimeSpan::FromDays(1));

  clock.UseSystemClock();
  EXPECT_FALSE(clock.IsSet());
  const DateTime system = DateTime::UtcNow();
  EXPECT_LT((clock.UtcNow() - system).TotalSeconds(), 5.0);
}

}  // namespace
}  // namespace engine
