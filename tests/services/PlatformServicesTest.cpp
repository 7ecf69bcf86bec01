/*
 * Checks that the platform services work together once wired to one engine and a local platform
 * that records calls and gives prepared answers. The fixture builds the services before it starts
 * the engine, so the notification controller is in the world before a test runs a frame. Tests
 * start a task, run frames until it is done and then read the recorded events. The last test
 * stands apart and checks how notification content is gathered from the game data and settings.
 */
#include "services/GameNotificationContent.h"
#include "services/PlatformServices.h"

#include "tests/support/TaskOutcome.h"

#include "platform/LocalPlatform.h"

#include "foundation/data/AppData.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/Headless.h"
#include "tests/support/FreshGame.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

// The services wired as the program wires them, driven the way the start-up chain drives them.
class PlatformServicesTest : public ::testing::Test {
protected:
  // The members are built before this body runs, so the services are already in place when the
  // engine starts. The scene itself can stay empty, but it is registered before it is started by
  // name.
  PlatformServicesTest() {
    h.GetScenes().Register("Main", [](engine::World&) {});
    h.GetEngine().Start("Main");
  }

  // `services` refers to both members above it, so it is declared last and destroyed first.
  platform::LocalPlatform local;
  engine::testing::Headless h;
  PlatformServices services{local.Services(), h.GetEngine(), [] { return NotificationContent{}; }};
};

TEST_F(PlatformServicesTest, TheStartUpChainStartsAnalyticsMeasuresAndSendsAppOpen) {
  const auto start = testsupport::Start(services.Firebase.InitializeFirebase());
  // Analytics must have finished starting before the measurement and the event are sent, so a
  // timeout ends the test here.
  ASSERT_TRUE(h.RunUntil([&] { return start->isDone; }, 5));
  services.LoginMeasurement().Measure();
  services.Adjust.SendEvent("app_open");

  EXPECT_TRUE(services.Firebase.IsInitialized());
  EXPECT_TRUE(local.analytics.Events().empty()) << "the first start only records its time";
  EXPECT_TRUE(h.GetSettings().HasKey("Login_8_24.FirstTime"));
  ASSERT_EQ(local.attribution.Events().size(), 1u);
  EXPECT_EQ(local.attribution.Events()[0].token, "k3pzwa");
}

TEST_F(PlatformServicesTest, TheNotificationControllerIsThereBeforeTheFirstFrame) {
  EXPECT_NE(h.GetWorld().Find("LocalNotificationController"), nullptr);
  h.RunFrames(1);
  EXPECT_EQ(local.notifications.Channels().size(), 1u);
  EXPECT_EQ(local.notifications.CancelAllCount(), 1);
}

TEST_F(PlatformServicesTest, PlugInAnswersAreDeliveredEveryFrame) {
  // The answer is set before the request. Its first comma-separated part is what comes back as the
  // referrer.
  local.installReferrer.AnswerWith("organic,0,0");
  const auto read = testsupport::Start(services.InstallReferrer.GetInstallReferrer(3.0f));
  ASSERT_TRUE(h.RunUntil([&] { return read->isDone; }, 3));
  ASSERT_TRUE(read->Succeeded()) << read->ErrorText();
  EXPECT_EQ(read->value.referrer, "organic");
}

TEST(GameNotificationContentTest, ReadsTheCachedRowsTheAccountAndTheLanguage) {
  const testsupport::FreshGame fresh;
  engine::testing::Headless h;
  auto row = std::make_shared<MstNotificationDto>();
  GameData::NotificationList() = std::vector{row};
  auto user = std::make_shared<UserDto>();
  user->debug = 1;
  GameData::SetUserDto(user);
  // The language is the only input taken from the settings. English makes `isJapanese` false and
  // selects the app name at index 1.
  h.GetEngine().GetSettings().SetInt(std::string(Localization::LanguageKey), Localization::English);

  const NotificationContent content = ReadGameNotificationContent();
  ASSERT_TRUE(content.rows);
  ASSERT_EQ(content.rows->size(), 1u);
  EXPECT_EQ((*content.rows)[0], row);  // the cached row itself, not a copy
  EXPECT_TRUE(content.isDebugAccount);
  EXPECT_FALSE(content.isJapanese);
  EXPECT_EQ(content.appName, AppData::AppName[1]);
}

}  // namespace
}  // namespace Orvessa
