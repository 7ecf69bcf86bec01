#include <algorithm>
#include <string>
#include <vector>

#include "foundation/widgets/VolumeText.h"
#include "home/stage/StageInfoView.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

TEST_F(HomeTest, AnArrivalFromTheTitleLoadsTheHomeDataFillsTheScreenAndRunsEveryStepInOrder) {
  LoggedInAccount([](Orvessa::UserDto& user) { user.current_stage = 2; });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());

  const auto loads = m_Loopback.server.RequestsTo("LoadHome");
  // The home data must be requested exactly once; this is an ASSERT because the next line reads
  // the first request.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].fields.size(), 1u);
  EXPECT_FALSE(IsTransitionRunning());
  EXPECT_FALSE(IsOverlayShown()) << "the transition covers the load: no overlay";
  EXPECT_EQ(CountPlayed(m_Ui, "bgm_1"), 1u);

  // The home reply's lists are the cache's, and its ad configuration is in force.
  ASSERT_TRUE(GameData::MstStageList().has_value());
  EXPECT_FALSE(GameData::MstStageList()->empty());
  ASSERT_TRUE(GameData::NewsList().has_value());
  EXPECT_FALSE(GameData::NewsList()->empty());
  EXPECT_TRUE(GameData::MstLevelList().has_value());
  EXPECT_NE(m_Ads.Manager().CurrentAdMpo(), nullptr);
  ASSERT_NE(Home()->homeMpo, nullptr);
  EXPECT_TRUE(Home()->getDataEnd);

  // The counters show the account as the server has it.
  const auto user = StoredUser();
  EXPECT_EQ(Home()->bingoCoinVolumeText->CurrentVolume(), user->GetTotalTicket());
  EXPECT_EQ(Home()->coinVolumeText->CurrentVolume(), user->coin);
  EXPECT_EQ(Home()->stageInfoView->stageText->Text(), "Stage 2");

  // The steps ran in their order; those not built yet said so and let the start-up go on.
  const std::vector<std::string> order = {
      "[Store] ready",       "課金初期化完了",  "LoginBonusDialog.Open",
      "RouletteDialog.Open", "NewsDialog.Open", "OfferHandler.OpenStarterAndRookieOfferDialog",
      "Home: start-up done"};
  // Starting at -1 lets the first step stand on the very first log line, position 0.
  int previous = -1;
  for (const std::string& step : order) {
    const int position = LinePosition(step);
    EXPECT_GT(position, previous) << step;
    // The highest position so far is kept, so one late step does not loosen the checks after it.
    // With positions 3, 9, 5, 7 both 5 and 7 fail, as each is compared with 9.
    previous = std::max(previous, position);
  }
  EXPECT_FALSE(Logged("OfferHandler.OpenStage3ClearBundleOfferDiaog"))
      << "no stage clear was played";
  EXPECT_FALSE(Logged("MessageDialog.Open")) << "no message today";
  // A receivable login bonus raised the home offer's chance to 100 for this arrival; the offers
  // step found it there, showed what can be bought and set it to 20.
  EXPECT_EQ(SaveData::ShowOfferDialogPercent(), 20);
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
}

TEST_F(HomeTest, ALoginBonusThatCannotBeReceivedOpensNeitherTheBonusNorTheRoulette) {
  // Received today already: the server says so in the home data.
  LoggedInAccount(
      [](Orvessa::UserDto& user) { user.last_login_bonus_date = engine::DateTime::UtcNow(); });
  // Read before the arrival, since a receivable bonus would change the percentage on the way; here
  // it must come out unchanged.
  const int percentBefore = SaveData::ShowOfferDialogPercent();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  // The bonus data may be absent, so it is tested before its flag is read. If the reply still
  // offers a bonus, the case under test has not arisen and the test skips.
  if (Home()->homeMpo->loginBonusDto && Home()->homeMpo->loginBonusDto->canReceive) {
    GTEST_SKIP() << "the server's home reply does not follow the account's bonus date yet";
  }
  EXPECT_FALSE(Logged("LoginBonusDialog.Open"));
  EXPECT_FALSE(Logged("RouletteDialog.Open"));
  EXPECT_EQ(SaveData::ShowOfferDialogPercent(), percentBefore);
}

TEST_F(HomeTest, AStoreThatNeverAnswersHoldsTheStartUpForTenSecondsOfRealTime) {
  // The hold has to be in place before the arrival, which sets off the store set-up; otherwise the
  // store could answer before the test looks.
  m_Store.Setup().Hold();
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->getDataEnd; }));
  // The measurement starts once the home data is seen to be in, and uses real time because the
  // store's time limit does too.
  const double start = m_Headless.GetEngine().GetTime().RealTimeSinceStartup();
  // The store is set up once the product list has come, which may be after the home data.
  ASSERT_TRUE(RunUntil([this] { return m_Store.Setup().CallCount() >= 1; }));
  EXPECT_EQ(m_Store.Setup().CallCount(), 1);
  ASSERT_TRUE(RunUntil(
      [this, start] {
        // Stops half a second short of the ten-second limit, where the start-up must still be
        // waiting.
        return m_Headless.GetEngine().GetTime().RealTimeSinceStartup() - start >= 9.5;
      },
      2000));
  EXPECT_TRUE(IsTransitionRunning()) << "still waiting for the store behind the transition";
  EXPECT_FALSE(Home()->IsStartUpDone());
  ASSERT_TRUE(RunUntilStartUpDone());
  // Together with the check at 9.5 seconds this brackets the limit. `start` was read by the test
  // and not by the wait itself, so the bound is 9.9 and not a full 10.
  EXPECT_GE(m_Headless.GetEngine().GetTime().RealTimeSinceStartup() - start, 9.9);
  EXPECT_TRUE(Logged("Home: the store set-up did not answer; going on without the store"));
}

TEST_F(HomeTest, AStoreThatBecomesReadyEndsTheWaitAtOnce) {
  m_Store.Setup().Hold();
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->getDataEnd; }));
  // Sixty frames of waiting show that the store really holds the start-up, so its end after the
  // release can be put down to the store's answer.
  m_Headless.RunFrames(60);
  EXPECT_TRUE(IsTransitionRunning());
  m_Store.Setup().Release();
  ASSERT_TRUE(RunUntilStartUpDone());
  // These words end both the message for a silent store and the one for a failed set-up, so their
  // absence rules out both.
  EXPECT_FALSE(Logged("going on without the store"));
}

TEST_F(HomeTest, AFailedStoreSetUpEndsTheWaitAtOnce) {
  m_Store.Setup().Hold();
  // No login bonus today and no news unread, so nothing else holds the start-up.
  LoggedInAccount(
      [](Orvessa::UserDto& user) { user.last_login_bonus_date = engine::DateTime::UtcNow(); });
  // Marks the newest news as read, so the news dialog does not open and hold the start-up.
  SaveData::SetLastNewsId(NewestNews());
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->getDataEnd; }));
  // The answer is chosen before the release, so that the held set-up goes out as a failure and not
  // as a success.
  m_Store.Setup().AnswerWith({platform::InitializationFailureReason::PurchasingUnavailable});
  m_Store.Setup().Release();
  // The small limit is the real check of "at once": a start-up that sat out the ten-second wait
  // would not be done within it.
  ASSERT_TRUE(RunUntil([this] { return Home()->IsStartUpDone(); }, 30));
  EXPECT_TRUE(Logged("Home: the store set-up failed; going on without the store"));
}

TEST_F(HomeTest, AFailedHomeLoadShowsTheLoginsAccountBehindTheErrorDialogAndEndsTheStartUp) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    // Paid and free tickets are given different amounts, so the counter's 12 can only be their
    // sum, 7 + 5, and not one of them alone.
    user.ticket = 7;
    user.free_ticket = 5;
  });
  // Set once the account is logged in and before the arrival, so the login's data is there to fall
  // back on while the arrival's requests fail.
  m_Loopback.server.SetHttpError(500);
  ArriveAtHome();
  // The store's product list fails first and opens the same dialog; the home load's failure
  // then lifts the screen behind it.
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive() && !IsTransitionRunning(); }));
  EXPECT_FALSE(m_ErrorDialog->IsRetryVisible()) << "no retry: the dialog returns to the title";
  EXPECT_FALSE(IsTransitionRunning()) << "the screen is lifted behind the dialog";
  EXPECT_FALSE(Home()->getDataEnd);
  EXPECT_EQ(Home()->bingoCoinVolumeText->CurrentVolume(), 12);
  // Thirty more frames give a start-up that wrongly went on time to show itself.
  m_Headless.RunFrames(30);
  EXPECT_FALSE(Home()->IsStartUpDone());
  EXPECT_FALSE(Logged("LoginBonusDialog.Open")) << "the later steps do not run";
}

TEST_F(HomeTest, MaintenanceDuringTheHomeLoadLeavesOnlyTheMaintenanceDialog) {
  LoggedInAccount();
  m_Loopback.server.SetMaintenance(true);
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  m_Headless.RunFrames(30);
  // The extra frames leave room for a second failing request to open the dialog again; the count
  // must stay at one.
  EXPECT_EQ(m_ErrorDialog->openCount, 1);
  EXPECT_TRUE(IsTransitionRunning()) << "the transition is not lifted";
  EXPECT_FALSE(Home()->getDataEnd);
}

// The parameter is the play count saved before the arrival.
class ReviewPromptTest : public HomeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReviewPromptTest, TheReviewFlowRunsFromTheFifthGameOn) {
  SaveData::SetPlayCount(GetParam());
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  // A few frames past the end of the start-up, so that a request made just after it is counted
  // too.
  m_Headless.RunFrames(5);
  EXPECT_EQ(m_Local.review.RequestCount(), GetParam() > 4 ? 1 : 0);
}

// 4 and 5 stand on either side of the limit `> 4`: 0 and 4 expect no request, 5 and 12 expect one.
INSTANTIATE_TEST_SUITE_P(PlayCounts, ReviewPromptTest, ::testing::Values(0, 4, 5, 12));

TEST_F(HomeTest, NewsAlreadyReadOpensNoNewsDialog) {
  LoggedInAccount();
  SaveData::SetLastNewsId(NewestNews());
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(Logged("NewsDialog.Open"));
}

TEST_F(HomeTest, ATutorialArrivalTurnsTheSkillAutoUseOnAndClearsTheTutorialFlagAtTheEnd) {
  Orvessa::GameManager::SetIsTutorial(true);
  // Saved as off, so that finding it on afterwards can only be the work of the arrival.
  SaveData::SetSkillAutoUseModeSave(false);
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_TRUE(SaveData::SkillAutoUseModeSave());
  EXPECT_FALSE(Orvessa::GameManager::IsTutorial());
  const auto& events = m_Local.analytics.Events();
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const auto& e) { return e.name == "tutorial_returnHome"; }),
            1);
}

}  // namespace
}  // namespace hometest
