/*
 * Runs the scripted tutorial through the real scene and checks it from both sides, by the progress
 * the client holds and by the steps the server stored. Each correct action moves the progress
 * forward, and a new ball comes only at the steps that need one, so the taps must follow the
 * script's order. The tests cover the full course, the timing of the pointing finger and a skip
 * partway. The full course and the skip both end in one tutorial report with a place and seven
 * marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/SkillDriver.h"
#include "game/TutorialData.h"
#include "game/TutorialGuide.h"
#include "game/result/ResultDialog.h"
#include "tests/game/scene/GameSceneFixture.h"
#include "tests/support/Tap.h"
#include "testserver/ServerState.h"

namespace gametest {
namespace {

using Orvessa::TutorialData;

// StartTutorial comes first in every test, because the other helpers read the scene and the
// account that it sets up.
class TutorialGameTest : public GameSceneTest {
protected:
  // A newly registered player sent into the tutorial, at its first step.
  void StartTutorial() {
    m_Account = LogIn();
    // Set before the game starts, so that the scene opens as a tutorial.
    GameManager::SetIsTutorial(true);
    StartGame(1);
    ASSERT_EQ(TutorialData::CurrentTutorialProgress(), 1);
  }

  Orvessa::TutorialGuide& Guide() { return *Game()->tutorialGuide.Get(); }
  Orvessa::SkillDriver& Skills() { return *Game()->skillDriver.Get(); }
  std::string SquarePath(int row, int column) {
    return CardPath(0) + "/Grid/Block_" + std::to_string(row) + "_" + std::to_string(column);
  }
  bool TapOn(const std::string& path) { return testsupport::Tap(m_Headless, m_Ui, path); }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 2.9 seconds are 174 frames.
  void RunSeconds(double seconds) { m_Headless.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The steps the server holds for the player, once the fire-and-forget reports have arrived.
  std::vector<std::int32_t> StoredSteps(std::size_t expected) {
    // Refreshed at every poll, so after a timeout the steps received so far are returned and the
    // caller's comparison shows what is lacking.
    std::vector<std::int32_t> steps;
    RunUntil(
        [&] {
          steps = m_Loopback.server.WithState([&](testserver::ServerState& state) {
            return state.games.TutorialSteps(m_Account.accountId);
          });
          return steps.size() >= expected;
        },
        600);
    return steps;
  }

  testserver::Account m_Account;
};

TEST_F(TutorialGameTest, TheWholeTutorialReportsItsSevenStepsAndEndsWithOneRewardedGame) {
  StartTutorial();
  const auto* rules = Game()->Rules();
  EXPECT_EQ(rules->RecentCalls()[0], 5);
  EXPECT_TRUE(rules->IsTutorial());

  // Only the ball's square takes taps; the switch and the bingo button wait for their steps.
  ASSERT_TRUE(TapOn(SquarePath(1, 0)));
  EXPECT_FALSE(rules->CardAt(0).At(1, 0).marked);
  // The switch and the bingo button are called directly here, which shows that the calls
  // themselves are refused at this step and not just the taps.
  Skills().SetSkillAutoUserMode(true);
  Game()->TapBingoButton(0);
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), 1);
  EXPECT_FALSE(rules->CardAt(0).IsEnded());

  // A correct daub moves the step on and brings the next ball at once: 5, then 24, then 2. The
  // third daub leads to step 4, which waits for the switch and calls no ball.
  ASSERT_TRUE(TapOn(SquarePath(0, 0)));  // 5
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), 2);
  EXPECT_EQ(rules->RecentCalls()[0], 24);
  ASSERT_TRUE(TapOn(SquarePath(1, 1)));  // 24
  EXPECT_EQ(rules->RecentCalls()[0], 2);
  ASSERT_TRUE(TapOn(SquarePath(4, 0)));  // 2
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), 4);
  EXPECT_EQ(rules->PushNum(), 3);  // no ball at the switch's step

  // The three daubs charge the gauge, which draws Marking_3 although the player owns no item,
  // and the auto-use help points at the switch, the only control open.
  ASSERT_TRUE(RunUntil([this] { return Skills().Skills()->Gauge().Ratio() >= 1.0f; }, 600));
  EXPECT_EQ(Skills().Skills()->Gauge().Skill(), Orvessa::Game::SkillType::Marking_3);
  EXPECT_TRUE(Skills().skillAutoHelp.Get()->IsActiveSelf());
  // This one tap ends step 4, hides the help, calls ball 66 and sends off the three icons.
  ASSERT_TRUE(TapOn("SkillAutoButton"));
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), 5);
  EXPECT_FALSE(Skills().skillAutoHelp.Get()->IsActiveSelf());
  EXPECT_EQ(rules->RecentCalls()[0], 66);
  EXPECT_EQ(Skills().FlightsInAir(), 3);
  // Tells whether all three squares chosen by the skill are free. They become free when the icons
  // land, not when they take off.
  const auto marked = [rules] {
    for (const auto& [row, column] : {std::pair{3, 3}, {0, 1}, {3, 0}}) {  // 50, 26, 8
      if (!rules->CardAt(0).At(row, column).free) return false;
    }
    return true;
  };
  EXPECT_FALSE(marked());  // the icons are on their way
  ASSERT_TRUE(RunUntil(marked, 60));
  // The diagonal is 5, 24, the free centre, 50 and 66. Since 50 comes from the skill, the icons
  // must have landed before this tap can complete it.
  ASSERT_TRUE(TapOn(SquarePath(4, 4)));  // 66 completes the diagonal
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), 6);
  EXPECT_TRUE(rules->CardAt(0).CanBingo());
  ASSERT_TRUE(TapOn(CardPath(0) + "/BingoButton"));
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), 7);
  ASSERT_TRUE(RunUntil([this] { return Game()->IsResultAnswered(); }));

  EXPECT_EQ(StoredSteps(7), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  const Orvessa::GameDataMpo& report = *Game()->SentReport();
  EXPECT_EQ(report.tutorial, 1);
  EXPECT_EQ(report.card_count, 1);
  EXPECT_EQ(report.cardDtos->at(0)->place, 1);
  // Four daubs (5, 24, 2 and 66) and three squares from the skill make seven; the free centre is
  // not counted.
  EXPECT_EQ(report.cardDtos->at(0)->marks->size(), 7u);
  // The skill was drawn without an item in stock, so it is not reported as a used item.
  EXPECT_EQ(report.used_items, std::vector<std::int32_t>(9, 0));
  // A tutorial game sends no StartGame request, yet the server holds a history for it, which is
  // looked up below by the id the client has.
  EXPECT_TRUE(m_Loopback.server.RequestsTo("StartGame").empty());
  EXPECT_EQ(m_Loopback.server.RequestsTo("GetResultReward").size(), 1u);
  const auto history = m_Loopback.server.WithState(
      [&](testserver::ServerState& state) { return state.games.Find(Game()->GamePlayHst()->id); });
  ASSERT_TRUE(history);
  EXPECT_TRUE(history->isTutorial);
  EXPECT_EQ(history->state, testserver::PlayState::Rewarded);

  // The tutorial always wins piece 1 at place 1, and the account before it holds no collection.
  const auto& result = *GameManager::ResultDataUtility();
  const auto pieces = result.GetRankCollection(1);
  ASSERT_FALSE(pieces.empty());
  const auto& won = result.RewardDto().collectionRewardDtos->back();
  EXPECT_EQ(won->rank, 1);
  EXPECT_EQ(won->collectionRewardDetailDtos->at(0)->get_collection_id, 1);
  EXPECT_TRUE(won->collectionRewardDetailDtos->at(0)->new_collection);
  EXPECT_EQ(GameManager::PreUserDto()->current_collection, "");
  EXPECT_TRUE(RunUntil([this] { return Game()->resultDialog.Get()->Stage() == 1; }));
}

TEST_F(TutorialGameTest, TheFingerPointsAtTheSquareAfterThreeSecondsButNotAtTheSwitchOrTheButton) {
  StartTutorial();
  RunSeconds(2.9);
  EXPECT_FALSE(Guide().IsFingerShown());
  RunSeconds(0.2);
  ASSERT_TRUE(Guide().IsFingerShown());
  const auto* square = engine::RectTransform::Of(*m_Headless.GetWorld().Find(SquarePath(0, 0)));
  const auto* finger = engine::RectTransform::Of(*Guide().finger.Get());
  EXPECT_EQ(finger->Position().XY(), square->Position().XY());

  ASSERT_TRUE(TapOn(SquarePath(0, 0)));
  EXPECT_FALSE(Guide().IsFingerShown());  // the next step hides it, and the next ball counts anew
  RunSeconds(3.1);
  EXPECT_TRUE(Guide().IsFingerShown());
  ASSERT_TRUE(TapOn(SquarePath(1, 1)));
  ASSERT_TRUE(TapOn(SquarePath(4, 0)));
  // Twice the delay, so the finger is absent because of the step and not because it is still
  // waiting.
  RunSeconds(6);
  EXPECT_FALSE(Guide().IsFingerShown());  // step 4: the switch
  ASSERT_TRUE(TapOn("SkillAutoButton"));
  RunSeconds(3.1);
  EXPECT_TRUE(Guide().IsFingerShown());  // step 5: ball 66
  ASSERT_TRUE(TapOn(SquarePath(4, 4)));
  RunSeconds(6);
  EXPECT_FALSE(Guide().IsFingerShown());  // step 6: the bingo button
}

TEST_F(TutorialGameTest, ASkipAtStepThreeReportsAFinishedCardAndOpensTheResultAtOnce) {
  StartTutorial();
  ASSERT_TRUE(TapOn(SquarePath(0, 0)));
  ASSERT_TRUE(TapOn(SquarePath(1, 1)));
  ASSERT_EQ(TutorialData::CurrentTutorialProgress(), 3);
  ASSERT_TRUE(TapOn("TutorialSkip"));
  // A skip stores the current step with its sign reversed, so -3 tells that the player left at
  // step 3.
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), -3);
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Result);
  EXPECT_FALSE(Guide().tutorialSkip.Get()->IsActiveSelf());
  Guide().SkipTutorial();  // a second skip does nothing
  EXPECT_EQ(TutorialData::CurrentTutorialProgress(), -3);

  // The limit of 120 is short on purpose: it would run out if the skip went through the usual
  // finish.
  ASSERT_TRUE(RunUntil([this] { return Game()->resultDialog.Get()->Stage() == 1; },
                       120));  // no finish wait
  EXPECT_EQ(StoredSteps(4), (std::vector<std::int32_t>{1, 2, 3, -3}));
  const Orvessa::GameDataMpo& report = *Game()->SentReport();
  EXPECT_EQ(report.tutorial, 1);
  EXPECT_EQ(report.cardDtos->at(0)->place, 1);
  EXPECT_EQ(report.cardDtos->at(0)->bingo, 1);
  // Only two squares were daubed, but a skip reports the card as if the tutorial had been
  // completed, with the same seven marks as the full course.
  EXPECT_EQ(report.cardDtos->at(0)->marks->size(), 7u);
  EXPECT_EQ(m_Loopback.server.RequestsTo("GetResultReward").size(), 1u);
}

}  // namespace
}  // namespace gametest
