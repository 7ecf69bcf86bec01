/*
 * Checks the local platform's services by what they record and what they log. Each test drives one
 * service of a fresh LocalPlatform, then compares its recorded values with the captured log lines,
 * whose exact wording is part of the check. Requests that would wait for a person or a store are
 * answered by scripts, which a test can change, hold or make fail before it reads the result.
 */
#include "platform/LocalPlatform.h"
#include "platform/system/MaskedIdentifier.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using engine::LogLevel;

class StandInsTest : public ::testing::Test {
protected:
  // Standard error is switched off for the length of a test and on again afterwards, while the
  // capture still receives the lines the tests look for.
  StandInsTest() { engine::Log::SetStderrEnabled(false); }
  ~StandInsTest() override { engine::Log::SetStderrEnabled(true); }

  // Declared before `local`, so the capture is already listening while the platform is built and
  // is still there when the platform is destroyed.
  engine::LogCapture log;
  LocalPlatform local;
};

TEST_F(StandInsTest, AnalyticsRecordsAndLogsEventsOnlyWhileCollecting) {
  const std::array parameters{AnalyticsParameter{"stage", std::int32_t{2}},
                              AnalyticsParameter{"mode", std::string("fast")}};
  // Collection is off until it is switched on, so this event is dropped with a log line and never
  // reaches Events(). Enabling collection later doesn't bring it back.
  local.analytics.LogEvent("early", {});
  local.analytics.SetCollectionEnabled(true);
  local.analytics.LogEvent("stage_clear", parameters);
  EXPECT_EQ(local.analytics.Events(),
            (std::vector<RecordedAnalyticsEvent>{
                {"stage_clear", {parameters.begin(), parameters.end()}}}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Analytics] collection off, dropped event early"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Analytics] event stage_clear stage=2 mode=fast"));
}

TEST_F(StandInsTest, AnalyticsKeepsTheUserIdButLogsItMasked) {
  const std::string id = "5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b64";
  local.analytics.SetUserId(id);
  EXPECT_EQ(local.analytics.UserId(), id);
  // Exactly one line may be logged, so no second line can carry the unmasked id.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines().front().text, "[Analytics] user id " + MaskIdentifier(id));
}

TEST_F(StandInsTest, AttributionRecordsAndLogsRevenue) {
  // Amounts are logged without padding zeros: 480.0 appears as 480, while 0.0125 keeps all its
  // digits. Ad revenue goes to a list of its own, so Events() holds just the one event.
  local.attribution.TrackEvent({"xu4dlo", AttributionRevenue{480.0, "JPY"}, "GPA.1"});
  local.attribution.TrackAdRevenue({"applovin_max_sdk", 0.0125, "USD"});
  EXPECT_EQ(local.attribution.Events().size(), 1u);
  EXPECT_EQ(local.attribution.AdRevenues(),
            (std::vector<AdRevenue>{{"applovin_max_sdk", 0.0125, "USD"}}));
  EXPECT_TRUE(
      log.Contains(LogLevel::Info, "[Attribution] event xu4dlo revenue 480 JPY transaction GPA.1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Attribution] ad revenue applovin_max_sdk 0.0125 USD"));
}

class NotificationsTest : public StandInsTest {
protected:
  // Everything but the title and channel is fixed, so two notifications made with the same
  // arguments compare equal and the title tells the log lines apart.
  ScheduledNotification Notification(std::string title, std::string channel = "Notice") {
    return {std::move(channel),
            std::move(title),
            "text",
            "icon_0",
            "icon_1",
            1,
            engine::DateTime(2026, 3, 1, 12, 0, 0)};
  }
};

TEST_F(NotificationsTest, OnlyARegisteredChannelWithPermissionSchedules) {
  // This one lacks both the channel and the permission, and the log must name the channel: that is
  // checked first.
  local.notifications.Schedule(Notification("no channel"));
  local.notifications.RegisterChannel({"Notice", "General", "App Notifications"});
  local.notifications.Schedule(Notification("no permission"));
  local.notifications.SetPermission(NotificationPermission::Allowed);
  // Permission is granted by now, but "Promotions" was never registered, so this one is dropped as
  // well and only the last is scheduled.
  local.notifications.Schedule(Notification("other channel", "Promotions"));
  local.notifications.Schedule(Notification("scheduled"));

  EXPECT_EQ(local.notifications.Scheduled(),
            std::vector<ScheduledNotification>{Notification("scheduled")});
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "[Notifications] dropped \"no channel\": no channel Notice"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Notifications] dropped \"no permission\": permission NotRequested"));
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "[Notifications] scheduled \"scheduled\" for 2026/03/01 12:00:00"));
}

TEST_F(NotificationsTest, CancelAllEmptiesTheList) {
  local.notifications.RegisterChannel({"Notice", "General", "App Notifications"});
  local.notifications.SetPermission(NotificationPermission::Allowed);
  local.notifications.Schedule(Notification("a"));
  local.notifications.Schedule(Notification("b"));
  local.notifications.CancelAll();
  EXPECT_TRUE(local.notifications.Scheduled().empty());
  EXPECT_EQ(local.notifications.CancelAllCount(), 1);
}

TEST_F(NotificationsTest, TheAnswerToAPermissionRequestBecomesThePermission) {
  // Held before the request is made; otherwise the answer would come at once and the pending state
  // could not be seen.
  local.notifications.PermissionAnswer().Hold();
  const auto request = local.notifications.RequestPermission();
  EXPECT_FALSE(request.IsDone());
  EXPECT_EQ(local.notifications.Permission(), NotificationPermission::NotRequested);

  // The answer is chosen after the request began. Releasing it must both complete the waiting
  // operation and store the new permission, which stays NotRequested until then.
  local.notifications.PermissionAnswer().AnswerWith(NotificationPermission::DeniedAndDoNotAskAgain);
  local.notifications.PermissionAnswer().Release();
  EXPECT_EQ(request.Result(), NotificationPermission::DeniedAndDoNotAskAgain);
  EXPECT_EQ(local.notifications.Permission(), NotificationPermission::DeniedAndDoNotAskAgain);
  EXPECT_EQ(local.notifications.PermissionAnswer().CallCount(), 1);
}

// Without a script the info request reports NotAvailable and a started update ends as Cancelled.
TEST_F(StandInsTest, AppUpdateAnswersAsScriptedAndRecordsAttempts) {
  EXPECT_EQ(local.appUpdate.RequestAppUpdateInfo().Result().availability,
            UpdateAvailability::NotAvailable);

  local.appUpdate.InfoAnswer().AnswerWith({UpdateAvailability::Available, 120});
  const auto info = local.appUpdate.RequestAppUpdateInfo().Result();
  const auto attempt = local.appUpdate.StartUpdate(info, {AppUpdateType::Immediate, false});
  EXPECT_EQ(attempt.Result(), AppUpdateOutcome::Cancelled);
  // The attempt keeps both the info and the options it was started with, even though it was
  // cancelled.
  EXPECT_EQ(local.appUpdate.Attempts(),
            (std::vector<LocalAppUpdate::Attempt>{
                {{UpdateAvailability::Available, 120}, {AppUpdateType::Immediate, false}}}));

  local.appUpdate.InfoAnswer().FailWith("store not installed");
  EXPECT_TRUE(local.appUpdate.RequestAppUpdateInfo().HasFailed());
  // One default answer, one scripted and one failed: a failed request counts too.
  EXPECT_EQ(local.appUpdate.InfoRequestCount(), 3);
}

TEST_F(StandInsTest, AMessageForAnUnknownReceiverIsDroppedWithALogLine) {
  // Posting only queues the message. The receiver is looked up at dispatch, where an unknown name
  // costs a warning and nothing else.
  local.receivers.Post("InstallReferrerReceiver_gone", "OnReceive", "x");
  local.receivers.DispatchPending();
  EXPECT_TRUE(log.Contains(
      LogLevel::Warning,
      "[Messages] dropped message for unknown receiver InstallReferrerReceiver_gone.OnReceive"));
}

}  // namespace
}  // namespace platform
