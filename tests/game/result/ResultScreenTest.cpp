/*
 * Plays through the result dialog by tapping its buttons and checks what each stage shows. Stage 1
 * is the play panel, stage 2 shows one place per tap and stage 3 the totals, from which the home
 * button leaves. Most tests open the dialog on a result made by ResultOf, while the last one plays
 * a real game to get there. The saved result speed and the engine's time scale outlive a single
 * dialog, so the speed tests look at both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "tests/game/result/ResultScreenFixture.h"

namespace resulttest {
namespace {

// A missing child and a child without a label both read as "(none)", so a wrong path shows up as a
// failed comparison.
std::string TextAt(engine::Component& panel, const char* path) {
  engine::GameObject* object = panel.GetGameObject().FindChild(path);
  const engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
  return label ? label->Text() : "(none)";
}

float TimeScale() { return engine::Engine::Current().GetTime().TimeScale(); }

TEST_F(ResultScreenTest, ThreePlacesShowOnePerTapInAscendingOrderThenTheTotals) {
  StartMain();
  // ResultOf gives every slot 5 marks, so 4 slots make 20, and each place p earns 10p coins and
  // 110 - 10p tickets. The places are given out of order to show that the dialog sorts them.
  OpenResultOnly(ResultOf({2, 0, 3, 1}, true));
  ASSERT_TRUE(IsShown(Play()));
  EXPECT_EQ(TextAt(*Play(), "Bingo/Value"), "=3");
  EXPECT_EQ(TextAt(*Play(), "Marks/Value"), "=20");
  ASSERT_EQ(Play()->RankBadges().size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const engine::Label* badge = Play()->RankBadges()[k]->GetComponentInChildren<engine::Label>();
    EXPECT_EQ(badge->Text(), "#<size=50>" + std::to_string(k + 1) + "</size>");
  }
  EXPECT_FALSE(IsShown(Places()));

  ASSERT_TRUE(TapOn("NextButton"));
  for (int place = 1; place <= 3; ++place) {
    // Gives the dialog frames to act on the previous tap before its stage is read.
    m_Headless.RunFrames(2);
    SCOPED_TRACE("place " + std::to_string(place));
    ASSERT_EQ(Dialog()->Stage(), 2);
    EXPECT_FALSE(IsShown(Play()));
    EXPECT_TRUE(IsShown(Places()));
    EXPECT_EQ(Places()->ShownPlace(), place);
    EXPECT_EQ(TextAt(*Places(), "Coin/Value"), "+" + std::to_string(10 * place));
    EXPECT_EQ(TextAt(*Places(), "Ticket/Value"), "+" + std::to_string(110 - 10 * place));
    EXPECT_FALSE(IsShown(Totals()));
    // The tap on the third place is the one that moves on to the totals.
    ASSERT_TRUE(TapOn("NextButton"));
  }
  m_Headless.RunFrames(2);
  EXPECT_EQ(Dialog()->Stage(), 3);
  EXPECT_FALSE(IsShown(Places()));
  EXPECT_TRUE(IsShown(Totals()));
  // Coins 10 + 20 + 30 = 60 and tickets 100 + 90 + 80 = 270.
  EXPECT_EQ(TextAt(*Totals(), "Coin/Value"), "+60");
  EXPECT_EQ(TextAt(*Totals(), "Ticket/Value"), "+270");
  EXPECT_EQ(TextAt(*Totals(), "Pieces/Value"), "+0");  // the bonus piece is its marker
  EXPECT_TRUE(Totals()->bonusObj.Get()->IsActiveInHierarchy());
}

TEST_F(ResultScreenTest, WithoutABingoThePlacePanelNeverShows) {
  StartMain();
  OpenResultOnly(ResultOf({0, 0, 0, 0}));
  EXPECT_TRUE(Play()->RankBadges().empty());
  ASSERT_TRUE(TapOn("NextButton"));
  m_Headless.RunFrames(2);
  // One tap leads from stage 1 straight to 3, and the place panel counts as ended although it had
  // nothing to show.
  EXPECT_EQ(Dialog()->Stage(), 3);
  EXPECT_TRUE(Places()->End());
  EXPECT_FALSE(IsShown(Places()));
  EXPECT_TRUE(IsShown(Totals()));
  // Looks at the marker's own flag, because the totals panel around it is visible here.
  EXPECT_FALSE(Totals()->bonusObj.Get()->IsActiveSelf());
}

TEST_F(ResultScreenTest, TheFastModeIsRememberedForTheNextResultScreen) {
  StartMain();
  OpenResultOnly(ResultOf({1, 0, 0, 0}));
  EXPECT_FALSE(Dialog()->IsFast());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(Dialog()->normalButton.Get()->IsActiveSelf());
  EXPECT_FALSE(Dialog()->skipButton.Get()->IsActiveSelf());
  ASSERT_TRUE(TapOn("SpeedNormal"));
  // The switch changes the running time scale and the saved value together, and swaps which of its
  // two faces is active.
  EXPECT_EQ(TimeScale(), 3.0f);
  EXPECT_EQ(SaveData::ResultTimeScale(), 3);
  EXPECT_TRUE(Dialog()->skipButton.Get()->IsActiveSelf());
  EXPECT_FALSE(Dialog()->normalButton.Get()->IsActiveSelf());

  // The next result screen opens fast; the switch's other face turns it off again.
  OpenResultOnly(ResultOf({1, 0, 0, 0}));
  // OpenResultOnly went through Home first, since the result scene was already active, so this is
  // a newly built dialog.
  EXPECT_TRUE(Dialog()->IsFast());
  EXPECT_EQ(TimeScale(), 3.0f);
  EXPECT_TRUE(Dialog()->skipButton.Get()->IsActiveSelf());
  ASSERT_TRUE(TapOn("SpeedFast"));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(SaveData::ResultTimeScale(), 1);
}

TEST_F(ResultScreenTest, LeavingTheTutorialsResultShowsNoAdvertAndResetsTheSpeed) {
  StartMain();
  // The tutorial flag and the saved speed are set before the dialog opens, so that it starts with
  // both in force.
  GameManager::SetIsTutorial(true);
  SaveData::SetResultTimeScale(3);
  OpenResultOnly(ResultOf({1, 0, 0, 0}));
  // With a single place, the first tap shows it and the second brings the totals.
  ASSERT_TRUE(TapOn("NextButton"));
  ASSERT_TRUE(TapOn("NextButton"));
  ASSERT_TRUE(RunUntil([this] { return Dialog()->Stage() == 3; }));
  EXPECT_EQ(TimeScale(), 3.0f);
  ASSERT_TRUE(TapOn("HomeButton"));
  // The speed is back to normal right after the tap, before Home has been reached.
  EXPECT_EQ(TimeScale(), 1.0f);
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home"; }));
  EXPECT_EQ(Interstitials(), 0);
}

TEST_F(ResultScreenTest, AfterAGameTheResultScreensLeadHomeThroughAnAdvert) {
  LogIn();
  StartMain();
  GameManager::TotalUserCardNum() = 1;
  Orvessa::SceneTransitionManager::Instance()->StartTransition(Orvessa::GameScene::kName, false);
  ASSERT_TRUE(RunUntil([this] {
    return Game() && Game()->Rules() &&
           GameManager::CurrentGameState() == GameManager::GameState::Play;
  }));
  // The condition also does the playing: on each check it makes moves while the game runs, until
  // the result dialog reaches its first stage.
  ASSERT_TRUE(RunUntil([this] {
    if (GameManager::CurrentGameState() == GameManager::GameState::Play)
      Orvessa::Game::PlayAttentively(*Game()->MutableRules());
    return Dialog() && Dialog()->Stage() == 1;
  }));
  WaitForTheOpen();
  // A played game has no fixed outcome, so the expected texts come from the result that
  // GameManager holds.
  const auto& result = *GameManager::ResultDataUtility();
  EXPECT_EQ(TextAt(*Play(), "Bingo/Value"), "=" + std::to_string(result.GetBingoNum()));
  EXPECT_EQ(TextAt(*Play(), "Marks/Value"), "=" + std::to_string(result.GetMarkNum()));
  ASSERT_TRUE(TapOn("NextButton"));
  while (Dialog()->Stage() == 2 && IsShown(Places())) ASSERT_TRUE(TapOn("NextButton"));
  ASSERT_TRUE(RunUntil([this] { return Dialog()->Stage() == 3; }));
  EXPECT_EQ(TextAt(*Totals(), "Exp/Value"), "+" + std::to_string(result.GetTotalExp()));
  ASSERT_TRUE(TapOn("HomeButton"));
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home"; }));
  // Exactly one advert, in contrast to the tutorial's exit, which shows none.
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace resulttest
