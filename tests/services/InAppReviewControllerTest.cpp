/*
 * Runs the in-app review flow against a local store, then the ATTManager step. The flow asks the
 * store for review information, waits frame by frame, and launches with the information it was
 * given. A failed request or launch becomes one warning, not an error of the task. Answers are set
 * before the flow starts, and the store's launches are read after it. The ATTManager tests run an
 * action directly through Check, or keep it from Initialize until the callback arrives.
 */
#include "services/ATTManager.h"
#include "services/InAppReviewController.h"

#include "tests/support/TaskOutcome.h"

#include "platform/review/LocalReview.h"

#include "engine/core/World.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using engine::LogLevel;
using platform::ReviewErrorCode;
using platform::ReviewInfo;

class InAppReviewControllerTest : public ::testing::Test {
protected:
  void RunFlow() {
    const auto outcome = testsupport::Start(InAppReviewController::LaunchReviewFlow(store));
    ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 10));
    ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  }

  engine::testing::Headless h;
  platform::LocalReview store;
};

TEST_F(InAppReviewControllerTest, LaunchesWithTheInformationTheRequestGave) {
  store.RequestAnswer().AnswerWith({ReviewErrorCode::NoError, {"review-token-7"}});
  RunFlow();
  EXPECT_EQ(store.RequestCount(), 1);
  // The token must pass through unchanged from the request's answer to the launch.
  EXPECT_EQ(store.Launches(), std::vector<ReviewInfo>{{"review-token-7"}});
  EXPECT_TRUE(h.Log().Texts(LogLevel::Warning).empty());
}

TEST_F(InAppReviewControllerTest, AFailedRequestIsOneWarningAndNoLaunch) {
  store.RequestAnswer().AnswerWith({ReviewErrorCode::NetworkError, {}});
  RunFlow();
  EXPECT_TRUE(store.Launches().empty());
  EXPECT_EQ(h.Log().Texts(LogLevel::Warning), std::vector<std::string>{"NetworkError."});
}

TEST_F(InAppReviewControllerTest, AFailedLaunchWarnsWithTheLaunchError) {
  // Only the launch answer is set. The one recorded launch shows that the request before it
  // succeeded, so the warning belongs to the launch.
  store.LaunchAnswer().AnswerWith(ReviewErrorCode::InternalError);
  RunFlow();
  EXPECT_EQ(store.Launches().size(), 1u);
  EXPECT_EQ(h.Log().Texts(LogLevel::Warning), std::vector<std::string>{"InternalError."});
}

TEST_F(InAppReviewControllerTest, WaitsFrameByFrameForTheStore) {
  store.RequestAnswer().Hold();
  const auto outcome = testsupport::Start(InAppReviewController::LaunchReviewFlow(store));
  h.RunFrames(30);
  EXPECT_FALSE(outcome->isDone);
  // A held request must also hold back the launch, which needs the information from the answer.
  EXPECT_TRUE(store.Launches().empty());

  store.RequestAnswer().Release();
  ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 2));
  EXPECT_EQ(store.Launches().size(), 1u);
}

TEST(InAppReviewDueTest, FromTheFifthStartedGame) {
  EXPECT_FALSE(InAppReviewController::IsReviewDue(0));
  // The limit lies between these two values: 4 is not yet due, 5 is, and larger counts stay due.
  EXPECT_FALSE(InAppReviewController::IsReviewDue(4));
  EXPECT_TRUE(InAppReviewController::IsReviewDue(5));
  EXPECT_TRUE(InAppReviewController::IsReviewDue(120));
}

TEST(ATTManagerTest, CheckRunsTheActionOnceOrNothing) {
  int runs = 0;
  // An empty action must be accepted and passed over without a call.
  ATTManager::Check({});
  ATTManager::Check([&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(ATTManagerTest, TheCallbackRunsTheKeptActionAndRemovesTheStep) {
  engine::testing::Headless h;
  auto& object = h.GetWorld().CreateObject("ATT");
  // Switched off first, so that the active state checked below can only come from Initialize.
  object.SetActive(false);
  auto& step = object.AddComponent<ATTManager>();
  int runs = 0;
  step.Initialize([&runs] { ++runs; });
  EXPECT_TRUE(object.IsActiveSelf());
  step.ClickNext();
  // The click alone does not run the action; it stays kept until the callback comes.
  EXPECT_EQ(runs, 0);
  step.CallbackFunction(3);
  EXPECT_EQ(runs, 1);
  // The removal has taken effect after this frame. `object` and `step` then refer to destroyed
  // things, so the check looks the object up by name.
  h.RunFrames(1);
  EXPECT_EQ(h.GetWorld().Find("ATT"), nullptr);
}

}  // namespace
}  // namespace Orvessa
