/*
 * Checks two kinds of analytics that depend on stored marks: stage events sent on a first play,
 * and a login event sent once when the app starts again inside a time window. AppRun starts
 * analytics for one run, and its `sdk` records the events that were sent. The funnel tests stay
 * within one run. The retention tests build a new engine and AppRun for every start, and only the
 * settings store carries over, so what one start stores decides what the next one sends.
 */
#include "services/ContinuousMeasurement.h"
#include "services/FirebaseAnalyticsSend.h"
#include "services/FirebaseManager.h"

#include "DeviceSettings.h"
#include "tests/support/TaskOutcome.h"

#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"

#include "engine/settings/MemorySettingsStore.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using platform::RecordedAnalyticsEvent;

// One run of the app: its own analytics start on the device's settings store.
struct AppRun {
  explicit AppRun(engine::testing::Headless& h, bool isAnalyticsAvailable = true) {
    // The answer has to be set before initialization starts, since the check is part of it.
    if (!isAnalyticsAvailable)
      sdk.DependencyCheck().AnswerWith(platform::DependencyStatus::Disabled);
    const auto outcome = testsupport::Start(firebase.InitializeFirebase());
    h.RunUntil([&] { return outcome->isDone; }, 10);
  }
  // `firebase` takes references to the two members above it, so they must be declared first.
  platform::LocalAnalytics sdk;
  platform::LocalRemoteConfig remoteConfig{"no-remote-config.json"};  // never fetched here
  FirebaseManager firebase{sdk, remoteConfig};
};

class FunnelTest : public ::testing::Test {
protected:
  // Each member is initialized from the ones before it: the run needs the engine, and the funnel
  // needs both.
  engine::testing::Headless h;
  AppRun run{h};
  FirebaseAnalyticsSend funnel{h.GetSettings(), run.firebase.Analytics};

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : run.sdk.Events()) names.push_back(event.name);
    return names;
  }
};

TEST_F(FunnelTest, TheFirstPlayOfAStageSendsItsStartAndBingoCountOnce) {
  funnel.SendStageStartData(2);
  EXPECT_TRUE(funnel.CurrentStageFirstPlay);
  // A bingo is sent because the start just before it was a first play; the count becomes the end
  // of the event name, here 3 in "stage2_bingo_3".
  funnel.SendBingoCount(2, 3);
  EXPECT_EQ(h.GetSettings().GetInt("CnWMU9paMdCcPrB7_2"), 1);
  EXPECT_TRUE(funnel.GetStartStageData(2));

  // The mark stored under the stage's key makes this a repeat, which also turns off the bingo
  // event that follows.
  funnel.SendStageStartData(2);
  EXPECT_FALSE(funnel.CurrentStageFirstPlay);
  funnel.SendBingoCount(2, 1);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"stage2_start", "stage2_bingo_3"}));
}

TEST_F(FunnelTest, StagesAboveThreeSendNothingEvenRightAfterAFirstPlay) {
  funnel.SendStageStartData(3);
  // Stage 3 has just set the first-play flag. Stage 4 must reset it, or the bingo count below
  // would go out under the flag of stage 3.
  funnel.SendStageStartData(4);
  EXPECT_FALSE(funnel.CurrentStageFirstPlay);
  funnel.SendBingoCount(4, 2);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"stage3_start"});
  EXPECT_FALSE(h.GetSettings().HasKey("CnWMU9paMdCcPrB7_4"));
}

TEST(FunnelWithoutAnalyticsTest, TheStartMarkIsStoredEvenWhenAnalyticsIsOff) {
  engine::testing::Headless h;
  AppRun run(h, false);
  FirebaseAnalyticsSend funnel(h.GetSettings(), run.firebase.Analytics);
  funnel.SendStageStartData(1);
  EXPECT_TRUE(run.sdk.Events().empty());
  // The mark does not wait for a successful send, so a stage first played without analytics is no
  // longer a first play later.
  EXPECT_EQ(h.GetSettings().GetInt("CnWMU9paMdCcPrB7_1"), 1);
  EXPECT_TRUE(funnel.CurrentStageFirstPlay);
}

// "Login_8_24" across restarts: each start of the app measures once, on the device's settings
// that outlive the runs, with a device clock the test moves.
class RetentionTest : public ::testing::Test {
protected:
  // Starts the app at `localNow` and says whether it sent "Login_8_24".
  bool StartAppAt(DateTime localNow, bool isAnalyticsAvailable = true) {
    engine::testing::Headless h(testing::DeviceSettings::For(device));
    AppRun run(h, isAnalyticsAvailable);
    auto& clock = h.GetEngine().GetDeviceClock();
    // The clock takes UTC and an offset, so local time is converted back: 10:00 becomes 01:00 UTC
    // plus nine hours. The kind is set explicitly because the value came in as local.
    clock.Set((localNow - kTokyo).WithKind(DateTimeKind::Utc), kTokyo);
    // The window opens 8 hours after the first start and lasts 24 hours, so it closes at hour 32,
    // not at hour 24.
    auto measurement = ContinuousMeasurement::InHours(
        {h.GetSettings(), run.firebase.Analytics, clock}, 8, 24, "Login_8_24");
    measurement.Measure();
    // The whole list is compared, so a second event or an unexpected parameter would also give
    // false.
    return run.sdk.Events() == std::vector<RecordedAnalyticsEvent>{{"Login_8_24", {}}};
  }

  std::string Stored(const char* key) const {
    if (!device.HasKey(key)) return "(absent)";
    // The first time is stored as text and the finish mark as an integer. Reading text with the
    // integer as fallback covers both.
    return device.GetString(key, std::to_string(device.GetInt(key)));
  }

  static constexpr engine::TimeSpan kTokyo = engine::TimeSpan::FromHours(9);
  static DateTime At(int day, int hour, int minute = 0) {
    return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
  }

  engine::MemorySettingsStore device;
};

TEST_F(RetentionTest, SentOnceAtTheFirstStartInsideTheWindow) {
  // A first start at 10:00 on day 1 puts the window from 18:00 that day to 18:00 on day 2. 17:59
  // is a minute early, and 9:00 on day 2 is hour 23, inside it.
  EXPECT_FALSE(StartAppAt(At(1, 10)));
  EXPECT_EQ(Stored("Login_8_24.FirstTime"), std::to_string(At(1, 10).Ticks()));
  EXPECT_FALSE(StartAppAt(At(1, 17, 59)));
  EXPECT_TRUE(StartAppAt(At(2, 9)));
  EXPECT_EQ(Stored("Login_8_24.IsFinish"), "1");
  EXPECT_FALSE(StartAppAt(At(2, 12)));
  EXPECT_FALSE(StartAppAt(At(3, 9)));
}

TEST_F(RetentionTest, BothEndsOfTheWindowCount) {
  const DateTime first = At(1, 10);
  for (const auto& [start, isSent] :
       {std::pair{first + engine::TimeSpan::FromHours(8), true},
        std::pair{first + engine::TimeSpan::FromHours(32), true},
        std::pair{first + engine::TimeSpan::FromHours(32) + engine::TimeSpan(1), false},
        std::pair{first + engine::TimeSpan::FromHours(8) - engine::TimeSpan(1), false}}) {
    // Every case needs its own first start, so the marks of the case before are wiped.
    device.DeleteAll();
    EXPECT_FALSE(StartAppAt(first));
    EXPECT_EQ(StartAppAt(start), isSent) << start.ToString();
  }
}

TEST_F(RetentionTest, NeverSentWhenTheNextStartComesAfterTheWindow) {
  EXPECT_FALSE(StartAppAt(At(1, 10)));
  // 18:01 on day 2 is 32 hours and one minute after the first start. Missing the window sends
  // nothing and writes no finish mark.
  EXPECT_FALSE(StartAppAt(At(2, 18, 1)));
  EXPECT_FALSE(StartAppAt(At(2, 19)));
  EXPECT_EQ(Stored("Login_8_24.IsFinish"), "(absent)");
}

TEST_F(RetentionTest, AnUnreadableFirstTimeRestartsTheMeasurement) {
  for (const char* stored : {"yesterday", "-5", "99999999999999999999", "3155378976000000000"}) {
    device.DeleteAll();
    device.SetString("Login_8_24.FirstTime", stored);
    // The bad value is replaced by the current time and this start counts as the first, so 18:00,
    // exactly 8 hours later, is already inside the window.
    EXPECT_FALSE(StartAppAt(At(5, 10))) << stored;
    EXPECT_EQ(Stored("Login_8_24.FirstTime"), std::to_string(At(5, 10).Ticks())) << stored;
    EXPECT_TRUE(StartAppAt(At(5, 18))) << stored;
  }
}

TEST_F(RetentionTest, InsideTheWindowWithoutAnalyticsItFinishesUnsent) {
  EXPECT_FALSE(StartAppAt(At(1, 10)));
  // Hour 10 is inside the window. The finish mark is written even though nothing can be sent, so
  // the start at 21:00 with analytics back on stays silent.
  EXPECT_FALSE(StartAppAt(At(1, 20), false));
  EXPECT_EQ(Stored("Login_8_24.IsFinish"), "1");
  EXPECT_FALSE(StartAppAt(At(1, 21)));
}

TEST(ContinuousMeasurementTest, KeysFollowTheSaveKeyAndDeleteForgetsThem) {
  engine::testing::Headless h;
  AppRun run(h);
  // The last argument separates the storage keys from the event name. With the window opening at
  // 0, a single Measure records the first time and sends the event.
  ContinuousMeasurement measurement(
      {h.GetSettings(), run.firebase.Analytics, h.GetEngine().GetDeviceClock()}, 0, 60, "Login_0_1",
      "Retention");
  EXPECT_EQ(measurement.SaveKey, "Retention");
  measurement.Measure();
  EXPECT_TRUE(h.GetSettings().HasKey("Retention.FirstTime"));
  EXPECT_EQ(h.GetSettings().GetInt("Retention.IsFinish"), 1);
  EXPECT_EQ(run.sdk.Events(), (std::vector<RecordedAnalyticsEvent>{{"Login_0_1", {}}}));
  measurement.Delete();
  EXPECT_FALSE(h.GetSettings().HasKey("Retention.FirstTime"));
  EXPECT_FALSE(h.GetSettings().HasKey("Retention.IsFinish"));
}

}  // namespace
}  // namespace Orvessa
