/*
 * Checks which clock the game's time comes from: the device's until a server time is handed over,
 * and from then on that server time carried forward by elapsed real time. The fixture resets
 * static state and pins the device clock, and the tests move time only by running frames, so each
 * expected value is exact arithmetic on frame counts. The error logged by an unsynchronised
 * server-time read shows which source answered.
 */
#include <gtest/gtest.h>

#include "engine/testing/Headless.h"
#include "foundation/time/TimeManager.h"
#include "tests/support/DeviceClock.h"
#include "tests/support/FreshGame.h"

namespace {

constexpr const char* kNotSynchronised = "サーバー時間を取得できていないため端末時間を表示";

// The device's clock in these tests: 2026-05-01 12:00 UTC on a phone set to UTC+9.
const engine::DateTime kDeviceUtc(2026, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);
const engine::TimeSpan kDeviceOffset = engine::TimeSpan::FromHours(9);

// FreshGame is a base and m_Headless a member, so statics left by an earlier test are reset before
// the engine is built. The clock is pinned in the constructor body because it needs the finished
// m_Headless.
class TimeManagerTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  TimeManagerTest() { testsupport::PinDeviceClock(m_Headless, kDeviceUtc, kDeviceOffset); }

  engine::DeviceClock& DeviceClock() { return m_Headless.GetEngine().GetDeviceClock(); }

  engine::testing::Headless m_Headless;
};

TEST_F(TimeManagerTest, BeforeLoginTheDeviceClockIsUsedAndLoggedAtEveryRead) {
  const engine::DateTime local = kDeviceUtc.AddHours(9);
  EXPECT_EQ(TimeManager::GetServerDateTime(), local);
  m_Headless.RunFrames(2, 0.5);
  EXPECT_EQ(TimeManager::GetServerDateTime(), local.AddSeconds(1));
  EXPECT_FALSE(TimeManager::IsInitialized());
  EXPECT_EQ(m_Headless.Log().Count(kNotSynchronised), 2u);
  EXPECT_TRUE(m_Headless.Log().Contains(engine::LogLevel::Error, kNotSynchronised));
}

TEST_F(TimeManagerTest, AThaiLanguageDeviceShowsUtcPlusSeven) {
  m_Headless.GetEngine().GetApplication().SetSystemLanguage(engine::Application::kLanguageThai);
  // The language outranks the phone's own offset: 12:00 UTC reads as 19:00 here, not as the 21:00
  // of UTC+9.
  EXPECT_EQ(TimeManager::GetServerDateTime(), kDeviceUtc.AddHours(7));
  EXPECT_EQ(TimeManager::GetLocalDateTime(), kDeviceUtc.AddHours(7));
  // Two reads leave one line, because GetLocalDateTime does not log.
  EXPECT_EQ(m_Headless.Log().Count(kNotSynchronised), 1u);
}

TEST_F(TimeManagerTest, FollowsRealTimeFromTheServerTimeWhateverTheTimeScale) {
  const engine::DateTime serverTime(2026, 3, 14, 9, 26, 53, engine::DateTimeKind::Utc);
  m_Headless.RunFrames(10, 0.25);  // the app has been running for a while before the login
  TimeManager::InitializeServerDateTime(serverTime);
  EXPECT_TRUE(TimeManager::IsInitialized());
  EXPECT_EQ(TimeManager::GetServerDateTime(), serverTime);

  m_Headless.GetTime().SetTimeScale(3.0f);
  m_Headless.RunFrames(100, 0.5);
  DeviceClock().Jump(engine::TimeSpan::FromHours(-30));  // the player moves the phone's clock back
  m_Headless.RunFrames(81, 0.5);  // 90.5 s of real time in all, 271.5 s of game time
  const engine::DateTime now = TimeManager::GetServerDateTime();
  // A tick is 100 ns, so 90.5 s is 905,000,000 ticks. The 2.5 s run before the login must not be
  // counted.
  EXPECT_EQ(now.Ticks(), serverTime.Ticks() + 905'000'000);
  EXPECT_EQ(now.Kind(), engine::DateTimeKind::Utc);
  EXPECT_EQ(m_Headless.Log().Count(kNotSynchronised), 0u);
}

TEST_F(TimeManagerTest, TheMinimumDateTimeIsRefusedAndTheEarlierSynchronisationStays) {
  const engine::DateTime serverTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
  TimeManager::InitializeServerDateTime(serverTime);
  m_Headless.RunFrames(4, 0.5);
  TimeManager::InitializeServerDateTime(engine::DateTime::MinValue);
  EXPECT_TRUE(m_Headless.Log().Contains(engine::LogLevel::Error,
                                        "InitializeServerDateTime: サーバー時刻が不正"));
  // Four frames of 0.5 s still count from the first synchronisation, so the refused call neither
  // cleared nor restarted it.
  EXPECT_EQ(TimeManager::GetServerDateTime(), serverTime.AddSeconds(2));

  // A later login synchronises again from its own time.
  const engine::DateTime later(2026, 1, 3, 0, 0, 0, engine::DateTimeKind::Utc);
  TimeManager::InitializeServerDateTime(later);
  m_Headless.RunFrames(1, 0.5);
  EXPECT_EQ(TimeManager::GetServerDateTime(), later.AddSeconds(0.5));
}

TEST_F(TimeManagerTest, TheMinimumDateTimeBeforeAnyLoginLeavesTheClockUnsynchronised) {
  TimeManager::InitializeServerDateTime(engine::DateTime::MinValue);
  EXPECT_FALSE(TimeManager::IsInitialized());
}

}  // namespace
