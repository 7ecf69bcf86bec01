/*
 * Checks how notification rows from the server become scheduled phone notifications, and when they
 * are set and cancelled. The first tests call BuildNotifications on hand-made rows. The controller
 * tests run a headless engine, where focus and quit events drive LocalNotificationController and a
 * local phone service records what was scheduled or cancelled. The permission tests start the app
 * repeatedly on one settings store, since a denial has to survive a restart. The world is emptied
 * before the notification service goes, because the controller living in that world holds the
 * service.
 */
#include "services/LocalNotification.h"
#include "services/LocalNotificationController.h"
#include "services/NotificationSchedule.h"

#include "DeviceSettings.h"

#include "platform/notifications/LocalNotifications.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Headless.h"
#include "tests/support/DeviceClock.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using engine::DateTime;
using platform::NotificationPermission;
using platform::ScheduledNotification;

// The delay goes into `value` and counts seconds from the moment of scheduling, so 3600 fires one
// hour later.
wire::Ptr<MstNotificationDto> Row(int type, int delay, const char* jp, const char* en,
                                  bool debug = false) {
  auto row = std::make_shared<MstNotificationDto>();
  row->type = type;
  row->value = delay;
  row->message_jp = jp;
  row->message_en = en;
  row->debug = debug;
  return row;
}

NotificationContent Content(std::vector<wire::Ptr<MstNotificationDto>> rows, bool isJapanese = true,
                            bool isDebugAccount = false) {
  // The content takes the debug flag before the language flag, the reverse of this helper's
  // parameters. Both are bool, so swapping them would still compile.
  return {std::move(rows), isDebugAccount, isJapanese,
          isJapanese ? "オルヴェッサビンゴ" : "Orvessa Bingo"};
}

TEST(NotificationScheduleTest, RowsOfTypeOneInDelayOrderWithTheAppsIcons) {
  // The type 2 row has the shortest delay, 60, so it would come first if it were not filtered out.
  // The other two arrive as 86400, 3600 and must leave as 3600, 86400.
  const auto built = BuildNotifications(
      Content({Row(1, 86400, "また遊んでね", "Come back"), Row(2, 60, "広告", "Ad"),
               Row(1, 3600, "コインが貯まったよ", "Coins are waiting")}));
  EXPECT_EQ(built, (std::vector<LocalNotificationData>{
                       {"オルヴェッサビンゴ", "コインが貯まったよ", 3600, "icon_0", "icon_1"},
                       {"オルヴェッサビンゴ", "また遊んでね", 86400, "icon_0", "icon_1"},
                   }));
}

TEST(NotificationScheduleTest, EqualDelaysKeepTheServersOrder) {
  // The two rows at 600 stand on both sides of the one at 60. The sort has to move "a" to the
  // front and still keep "b" before "c", which needs a stable order.
  const auto built = BuildNotifications(
      Content({Row(1, 600, "b", "b"), Row(1, 60, "a", "a"), Row(1, 600, "c", "c")}));
  ASSERT_EQ(built.size(), 3u);
  EXPECT_EQ(built[0].Text, "a");
  EXPECT_EQ(built[1].Text, "b");
  EXPECT_EQ(built[2].Text, "c");
}

TEST(NotificationScheduleTest, DebugRowsOnlyForDebugAccounts) {
  // Content takes its rows by value, so both calls below start from the same untouched list.
  const std::vector rows{Row(1, 60, "通常", "normal"), Row(1, 30, "デバッグ", "debug", true)};
  EXPECT_EQ(BuildNotifications(Content(rows, true, false)).size(), 1u);
  const auto forDebugAccount = BuildNotifications(Content(rows, true, true));
  ASSERT_EQ(forDebugAccount.size(), 2u);
  // The debug row is sorted with the rest: its delay of 30 puts it ahead of the normal row at 60.
  EXPECT_EQ(forDebugAccount[0].Text, "デバッグ");
}

TEST(NotificationScheduleTest, EnglishTakesTheSecondNameAndTheEnglishText) {
  const auto built = BuildNotifications(Content({Row(1, 60, "また遊んでね", "Come back")}, false));
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].Title, "Orvessa Bingo");
  EXPECT_EQ(built[0].Text, "Come back");
}

TEST(NotificationScheduleTest, NoRowsOrEmptyRowsScheduleNothing) {
  // A default content comes with no rows; the next line passes a list whose single entry is null,
  // which must be skipped and not read.
  EXPECT_TRUE(BuildNotifications({}).empty());
  EXPECT_TRUE(BuildNotifications(Content({nullptr})).empty());
}

// The controller on a headless engine, with the phone's notification service and a device clock.
class LocalNotificationControllerTest : public ::testing::Test {
protected:
  LocalNotificationControllerTest() {
    // The clock is pinned before the controller exists. 12:30 UTC plus nine hours makes 21:30
    // local, the base for the fire times expected below.
    testsupport::PinDeviceClock(h, DateTime(2026, 3, 1, 12, 30, 0, engine::DateTimeKind::Utc),
                                engine::TimeSpan::FromHours(9));
    CreateController();
  }
  // The controller holds the notification service; it goes first.
  ~LocalNotificationControllerTest() override { h.GetWorld().DestroyAll(); }

  void CreateController() {
    // The callback hands out the fixture's `content` as it is at the time of the call, so a test
    // can replace the content after the controller was created.
    controller = &LocalNotificationController::CreateInstance(
        h.GetWorld(), notification, phone, h.GetSettings(), [this] { return content; });
    h.RunFrames(1);  // its first frame: permission, channel, clean-up
  }
  void LoseFocus() { h.GetEngine().GetApplication().SetFocused(false); }
  void RegainFocus() { h.GetEngine().GetApplication().SetFocused(true); }

  // Declaration order matters: the engine's settings are built on `device`, and `notification`
  // refers to the phone, the device and the engine's clock. Members are destroyed in reverse, so
  // each of these outlives its user.
  platform::LocalNotifications phone;
  engine::MemorySettingsStore device;
  NotificationContent content =
      Content({Row(1, 86400, "また遊んでね", "Come back"),
               Row(1, 3600, "コインが貯まったよ", "Coins"), Row(2, 10, "x", "x")});
  engine::testing::Headless h{testing::DeviceSettings::For(device)};
  LocalNotification notification{phone, device, h.GetEngine().GetDeviceClock()};
  LocalNotificationController* controller = nullptr;
};

TEST_F(LocalNotificationControllerTest,
       TheFirstFrameAsksPermissionRegistersTheChannelAndClearsOldOnes) {
  // The fixture's constructor has already run the controller's first frame, so the test looks only
  // at what that frame left behind.
  EXPECT_EQ(phone.PermissionAnswer().CallCount(), 1);
  EXPECT_EQ(phone.Permission(), NotificationPermission::Allowed);
  ASSERT_EQ(phone.Channels().size(), 1u);
  EXPECT_EQ(phone.Channels()[0],
            (platform::NotificationChannel{"Notice", "General", "App Notifications",
                                           platform::NotificationImportance::Default, true}));
  // The clean-up runs although this run has scheduled nothing yet: notifications from an earlier
  // run may still be waiting on the phone.
  EXPECT_EQ(phone.CancelAllCount(), 1);
  EXPECT_NE(h.GetWorld().Find("LocalNotificationController"), nullptr);
  EXPECT_TRUE(h.GetWorld().Find("LocalNotificationController")->IsKeptAcrossScenes());
}

TEST_F(LocalNotificationControllerTest, LosingFocusSchedulesTheRowsOnceAndRegainingCancelsThem) {
  // No frame runs between this reading and the loss of focus, so the fire times can be compared
  // exactly.
  const DateTime now = h.GetEngine().GetDeviceClock().Now();  // 21:30 local, a frame later
  LoseFocus();
  const auto soon = now.AddSeconds(3600);
  const auto tomorrow = now.AddSeconds(86400);
  EXPECT_EQ(phone.Scheduled(),
            (std::vector<ScheduledNotification>{
                {"Notice", "オルヴェッサビンゴ", "コインが貯まったよ", "icon_0", "icon_1", 1, soon},
                {"Notice", "オルヴェッサビンゴ", "また遊んでね", "icon_0", "icon_1", 1, tomorrow},
            }));
  EXPECT_TRUE(h.Log().Contains(
      engine::LogLevel::Debug,
      "<color=#FFD580>LocalNotification.SetNotification</color>\n<color=#FFD580>Title : "
      "</color>オルヴェッサビンゴ\n<color=#FFD580>Text : "
      "</color>コインが貯まったよ\n<color=#FFD580>"
      "FireTime : </color>2026/03/01 22:30:00"));

  // A direct call stands in for the quit path. `isSet` is still true from the loss of focus, so
  // the two entries are not doubled.
  controller->SetNotification();  // quitting while they are set schedules nothing more
  EXPECT_EQ(phone.Scheduled().size(), 2u);

  RegainFocus();
  EXPECT_TRUE(phone.Scheduled().empty());
  EXPECT_FALSE(controller->isSet);
  // The first return to focus has already cancelled and cleared `isSet`; the count taken here
  // shows that a second return leaves the phone alone.
  const int cancels = phone.CancelAllCount();
  RegainFocus();
  EXPECT_EQ(phone.CancelAllCount(), cancels) << "nothing set, nothing to cancel";
}

TEST_F(LocalNotificationControllerTest, QuittingSchedules) {
  h.GetEngine().GetApplication().Quit();
  h.GetEngine().GetApplication().NotifyQuit();
  EXPECT_EQ(phone.Scheduled().size(), 2u);
}

TEST_F(LocalNotificationControllerTest, TheSwitchIsPersistedAndOffSchedulesNothing) {
  EXPECT_TRUE(notification.Enabled());
  notification.SetEnabled(false);
  // The default of -1 tells a stored 0 apart from a key that was not written.
  EXPECT_EQ(device.GetInt("LocalNotification.Enabled", -1), 0);

  LoseFocus();
  EXPECT_TRUE(phone.Scheduled().empty());
  // While switched off, losing focus must not count as having set anything, or the return to focus
  // would cancel.
  const int cancels = phone.CancelAllCount();
  RegainFocus();
  EXPECT_EQ(phone.CancelAllCount(), cancels);

  // Any stored value but 1 reads as off.
  device.SetInt("LocalNotification.Enabled", 2);
  EXPECT_FALSE(notification.Enabled());
  notification.SetEnabled(true);
  EXPECT_EQ(device.GetInt("LocalNotification.Enabled", -1), 1);
  LoseFocus();
  EXPECT_EQ(phone.Scheduled().size(), 2u);
}

TEST_F(LocalNotificationControllerTest, BeforeTheHomeDataLosingFocusSchedulesNothingButMarksSet) {
  // The controller already exists, but it asks for the content when it schedules and so sees this
  // empty one.
  content = {};
  LoseFocus();
  EXPECT_TRUE(phone.Scheduled().empty());
  EXPECT_TRUE(controller->isSet);
}

TEST_F(LocalNotificationControllerTest, WithoutPermissionThePhoneDropsWhatIsScheduled) {
  phone.SetPermission(NotificationPermission::Denied);
  // The controller does not check the answer itself here: it marks the set as done even though the
  // phone keeps nothing.
  LoseFocus();
  EXPECT_TRUE(phone.Scheduled().empty());
  EXPECT_TRUE(controller->isSet);
}

// The permission dialog across starts of the app on the same device.
class NotificationPermissionTest : public ::testing::Test {
protected:
  // One start of the app: the controller's first frames, with the player's answer.
  void StartApp(NotificationPermission answer) {
    // Engine, service and controller live for this call only, while `phone` and `device` belong to
    // the fixture. What carries over to the next start is what those two keep.
    engine::testing::Headless h(testing::DeviceSettings::For(device));
    LocalNotification notification(phone, device, h.GetEngine().GetDeviceClock());
    phone.PermissionAnswer().AnswerWith(answer);
    auto& controller = LocalNotificationController::CreateInstance(
        h.GetWorld(), notification, phone, h.GetSettings(), [] { return NotificationContent{}; });
    h.RunFrames(3);
    isDeniedStored = controller.NotificationDenied();
    // The controller is destroyed while the local service and engine it uses still exist.
    h.GetWorld().DestroyAll();
  }

  platform::LocalNotifications phone;
  engine::MemorySettingsStore device;
  bool isDeniedStored = false;
};

TEST_F(NotificationPermissionTest, ADenialIsStoredAndNeverAskedAgain) {
  for (const auto denial :
       {NotificationPermission::Denied, NotificationPermission::DeniedAndDoNotAskAgain}) {
    // Clears the denial stored by the previous round, which would otherwise suppress the request.
    // The phone's call count is not reset, hence the `asked` baseline.
    device.DeleteAll();
    const int asked = phone.PermissionAnswer().CallCount();
    StartApp(denial);
    EXPECT_TRUE(isDeniedStored);
    EXPECT_EQ(device.GetInt("AqU9fLPH3BnURRym"), 1);
    // The phone would now allow, but the stored denial stops the request, so two starts add one
    // call to the count.
    StartApp(NotificationPermission::Allowed);
    EXPECT_EQ(phone.PermissionAnswer().CallCount(), asked + 1);
  }
}

TEST_F(NotificationPermissionTest, AllowedOrUnansweredAsksAgainNextStart) {
  StartApp(NotificationPermission::Allowed);
  StartApp(NotificationPermission::NotRequested);
  EXPECT_FALSE(isDeniedStored);
  EXPECT_EQ(phone.PermissionAnswer().CallCount(), 2);
}

TEST_F(NotificationPermissionTest, APendingRequestIsWatchedFrameByFrame) {
  // The answer is held back before the controller is created, so its request stays open through
  // the 20 frames below.
  phone.PermissionAnswer().Hold();
  engine::testing::Headless h(testing::DeviceSettings::For(device));
  LocalNotification notification(phone, device, h.GetEngine().GetDeviceClock());
  auto& controller = LocalNotificationController::CreateInstance(
      h.GetWorld(), notification, phone, h.GetSettings(), [] { return NotificationContent{}; });
  h.RunFrames(20);
  EXPECT_FALSE(controller.NotificationDenied());
  phone.PermissionAnswer().AnswerWith(NotificationPermission::Denied);
  // The answer is chosen first and released second; the controller then picks it up within the
  // next two frames.
  phone.PermissionAnswer().Release();
  h.RunFrames(2);
  EXPECT_TRUE(controller.NotificationDenied());
  h.GetWorld().DestroyAll();
}

}  // namespace
}  // namespace Orvessa
