#include "services/FirebaseManager.h"

#include "tests/support/TaskOutcome.h"

#include "platform/analytics/LocalAnalytics.h"

#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using engine::LogLevel;
using platform::AnalyticsParameter;
using platform::DependencyStatus;
using platform::RecordedAnalyticsEvent;

class FirebaseManagerTest : public ::testing::Test {
 protected:
  // Starts the service and runs frames until the start has ended.
  void Initialize() {
    const auto outcome = testsupport::Start(firebase.InitializeFirebase());
    ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 10));
    ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  }

  engine::testing::Headless h;
  platform::LocalAnalytics sdk;
  FirebaseManager firebase{sdk};
};

TEST_F(FirebaseManagerTest, EventsBeforeTheStartAreDroppedWithoutALogLine) {
  firebase.Analytics.SendEvent("first_open");
  firebase.Analytics.SendEvent("");
  firebase.Analytics.SetUserId("5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b64");
  EXPECT_TRUE(sdk.Events().empty());
  EXPECT_FALSE(sdk.UserId());
  EXPECT_TRUE(h.Log().Lines().empty());
}

TEST_F(FirebaseManagerTest, AnAvailableSdkStartsCollectionAndSendsEvents) {
  Initialize();
  EXPECT_TRUE(firebase.IsInitialized());
  EXPECT_TRUE(sdk.IsCollectionEnabled());

  firebase.Analytics.SendEvent("tutorial_firstTap");
  EXPECT_EQ(sdk.Events(), (std::vector<RecordedAnalyticsEvent>{{"tutorial_firstTap", {}}}));
  EXPECT_TRUE(h.Log().Contains(LogLevel::Debug, "tutorial_firstTap送信"));
}

TEST_F(FirebaseManagerTest, TheStartWaitsForTheDependencyCheck) {
  sdk.DependencyCheck().Hold();
  const auto outcome = testsupport::Start(firebase.InitializeFirebase());
  h.RunFrames(5);
  EXPECT_FALSE(outcome->isDone);
  firebase.Analytics.SendEvent("first_open");
  EXPECT_TRUE(sdk.Events().empty());

  sdk.DependencyCheck().Release();
  h.RunFrames(1);
  EXPECT_TRUE(outcome->isDone);
  EXPECT_TRUE(firebase.IsInitialized());
}

TEST_F(FirebaseManagerTest, AnUnavailableOrFailedCheckIsLoggedAndLeavesTheServiceOff) {
  sdk.DependencyCheck().AnswerWith(DependencyStatus::Missing);
  Initialize();
  EXPECT_FALSE(firebase.IsInitialized());
  EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: Missing"));

  // A check that breaks does not fail start-up either.
  sdk.DependencyCheck().FailWith("play services crashed");
  Initialize();
  EXPECT_FALSE(firebase.IsInitialized());
  EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: play services crashed"));

  firebase.Analytics.SendEvent("first_open");
  EXPECT_TRUE(sdk.Events().empty());
  EXPECT_FALSE(sdk.IsCollectionEnabled());
}

TEST_F(FirebaseManagerTest, EachMisuseOfSendEventIsOneErrorLineAndSendsNothing) {
  Initialize();
  struct Misuse {
    std::string name;
    std::string parameterName;
    std::optional<AnalyticsParameterValue> value;
    const char* error;
  };
  const Misuse misuses[] = {
      {"", "", std::nullopt, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {" \t", "", std::nullopt, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {"\u3000", "", std::nullopt, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {"", "stage", 1, "Analytics.SendEvent：イベント名ちゃんと入れてね"},
      {"stage_clear", "", 1, "Analytics.SendEvent：パラメータ名ちゃんと入れてね"},
      {"stage_clear", "  ", std::string("x"), "Analytics.SendEvent：パラメータ名ちゃんと入れてね"},
      {"stage_clear", "stage", std::nullopt,
       "Analytics.SendEvent：パラメータの値は int/long/float/double/string のどれかにしようね"},
  };
  for (const auto& misuse : misuses) {
    h.Log().Clear();
    firebase.Analytics.SendEvent(misuse.name, misuse.parameterName, misuse.value);
    EXPECT_EQ(h.Log().Texts(LogLevel::Error), std::vector<std::string>{misuse.error}) << misuse.name;
  }
  EXPECT_TRUE(sdk.Events().empty());
}

TEST_F(FirebaseManagerTest, OneParameterTravelsWithItsTypeAndFloatsAsDoubles) {
  Initialize();
  h.Log().Clear();
  firebase.Analytics.SendEvent("e", "int", std::int32_t{3});
  firebase.Analytics.SendEvent("e", "long", std::int64_t{1} << 40);
  firebase.Analytics.SendEvent("e", "float", 0.5f);
  firebase.Analytics.SendEvent("e", "double", 0.25);
  firebase.Analytics.SendEvent("e", "string", std::string("jp"));
  EXPECT_EQ(sdk.Events(), (std::vector<RecordedAnalyticsEvent>{
                              {"e", {AnalyticsParameter{"int", std::int32_t{3}}}},
                              {"e", {AnalyticsParameter{"long", std::int64_t{1} << 40}}},
                              {"e", {AnalyticsParameter{"float", 0.5}}},
                              {"e", {AnalyticsParameter{"double", 0.25}}},
                              {"e", {AnalyticsParameter{"string", std::string("jp")}}},
                          }));
  EXPECT_TRUE(h.Log().Texts(LogLevel::Debug).empty()) << "only a plain event has the debug line";
}

TEST_F(FirebaseManagerTest, TheUserIdReachesTheSdkButNeverTheLog) {
  Initialize();
  const std::string generateId = "5b0c7e2a-91d4-4f0e-8a55-3c2f9d1e7b64";
  firebase.Analytics.SetUserId(generateId);
  EXPECT_EQ(sdk.UserId(), generateId);
  for (const auto& line : h.Log().Lines()) EXPECT_EQ(line.text.find(generateId), std::string::npos) << line.text;
}

}  // namespace
}  // namespace Orvessa
