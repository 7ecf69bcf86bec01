/*
 * Plays the real game scene headless, by taps on its widgets, against the local game server, and
 * compares three views of one game: the rules' state, what the widgets show and which requests
 * reached the server. LogIn has to come before the scene starts, because it fills the account, the
 * stage list and the server time the game reads. StartGame then returns in play, and the tests
 * move on by running frames until a condition holds.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/result/ResultDialog.h"
#include "tests/game/scene/GameSceneFixture.h"

namespace gametest {
namespace {

using State = GameManager::GameState;

TEST_F(GameSceneTest, TwoCardsArePlayedThroughTheScreenToTheirReport) {
  const testserver::Account account = LogIn();
  StartGame(2);
  GameManager* game = Game();
  EXPECT_FALSE(game->CardChangeObj->IsActiveSelf());  // two cards: nothing to switch
  EXPECT_TRUE(game->cards[0]->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(game->cards[1]->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(game->cards[2]->GetGameObject().IsActiveSelf());

  // The taps are made inside the condition, so they are tried again as frames pass. Outside of
  // play the helper returns at once, which lets the loop go on waiting for the server's answer
  // after the last card has ended.
  ASSERT_TRUE(RunUntil([&] {
    PlayAttentivelyThroughTheScreen();
    return game->IsResultAnswered();
  }));
  const auto& report = *game->SentReport();
  EXPECT_EQ(report.card_count, 2);
  EXPECT_EQ(report.history_id, game->GamePlayHst()->id);
  EXPECT_EQ(report.retry, 0);
  for (int slot = 0; slot < 2; ++slot) {
    const auto& card = *report.cardDtos->at(slot);
    // Place 0 stands for a card that claimed no bingo, so the flag and the place must agree.
    EXPECT_EQ(card.bingo, card.place > 0 ? 1 : 0);
    // HoleCount leaves out the free centre, so a card without a daub has no marks in the report.
    EXPECT_EQ(static_cast<int>(card.marks->size()), game->Rules()->CardAt(slot).HoleCount());
  }
  ASSERT_NE(GameManager::PreUserDto(), nullptr);
  ASSERT_NE(GameManager::ResultDataUtility(), nullptr);
  EXPECT_EQ(GameManager::ResultDataUtility()->GetGameDataMpo().history_id, report.history_id);
  EXPECT_EQ(m_Loopback.server.RequestsTo("GetResultReward").size(), 1U);
  // The result screens follow (their way home is tested with them).
  EXPECT_TRUE(RunUntil([this] { return Game()->resultDialog.Get()->Stage() == 1; }));
  // The account id went out in every request and the report, but never into the log.
  for (const engine::LogLine& line : m_Headless.Log().Lines()) {
    EXPECT_EQ(line.text.find(account.generateId), std::string::npos) << line.text;
  }
}

TEST_F(GameSceneTest, TheScreenShowsTheCalledBallAndTheDaubs) {
  LogIn();
  StartGame(1);
  GameManager* game = Game();
  ASSERT_TRUE(RunUntil([&] { return game->Rules()->PushNum() == 1; }));
  // One more frame lets the widgets catch up with the call the rules have just made.
  m_Headless.RunFrames(1);
  const std::int32_t first = game->Rules()->CallOrder()[0];
  auto* ball = game->ballManagers[0].Get();
  ASSERT_TRUE(ball->GetGameObject().IsActiveSelf());
  EXPECT_EQ(ball->Number(), first);
  EXPECT_EQ(ball->numText->Text(), std::to_string(first));
  EXPECT_EQ(std::string(1, Orvessa::BallManager::LetterOf(first)), ball->letterText->Text());
  EXPECT_FALSE(
      game->ballManagers[1]->GetGameObject().IsActiveSelf());  // nothing before the first call

  // A square's number is on screen; a tap on a called one daubs it.
  const auto& card = game->Rules()->CardAt(0);
  auto* block = game->cards[0]->blocks[0].Get();
  EXPECT_EQ(block->num->Text(), std::to_string(card.At(0, 0).number));
  // Index 12 is the centre square, 2 x 5 + 2, whose free mark shows from the start.
  EXPECT_EQ(game->cards[0]->blocks[12]->freeMark->IsActiveSelf(), true);
  PlayAttentivelyThroughTheScreen();
  m_Headless.RunFrames(2);
  const bool isOnTheCard =
      card.Holds(first) && card.At(2, 2).number != first;  // the centre is free already
  // Only one ball has been called, so there is one daub at most. If its number lies under the free
  // centre, that square is already a hole and is not tapped.
  EXPECT_EQ(card.HoleCount(), isOnTheCard ? 1 : 0);

  // The ball drops in and comes to rest where the strip holds it, call after call.
  const auto* rect = engine::RectTransform::Of(ball->GetGameObject());
  ASSERT_TRUE(RunUntil([&] { return game->Rules()->PushNum() == 2; }));
  // A second's worth of frames for the drop, so that the position is read after the ball has come
  // to rest.
  m_Headless.RunFrames(60);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0.0f);
}

TEST_F(GameSceneTest, FourCardsShowTheCardChangeAndSwapThePairs) {
  LogIn();
  StartGame(4);
  GameManager* game = Game();
  ASSERT_TRUE(game->CardChangeObj->IsActiveSelf());
  EXPECT_TRUE(game->cards[0]->bingoButtonObject->IsActiveSelf());
  // Cards 0 and 2 stand for the front and the back pair; a bingo button is active only while its
  // card is in front.
  EXPECT_FALSE(game->cards[2]->bingoButtonObject->IsActiveSelf());
  ASSERT_TRUE(m_Ui.Tap("CardChangeButton"));
  m_Headless.RunFrames(1);
  EXPECT_EQ(game->cards[2]->GetGameObject().Parent()->Name(), "FrontBingoCards");
  EXPECT_TRUE(game->cards[2]->bingoButtonObject->IsActiveSelf());
  EXPECT_FALSE(game->cards[0]->bingoButtonObject->IsActiveSelf());
}

TEST_F(GameSceneTest, TheLeaveButtonSendsRetireGameOnceAndGoesHome) {
  LogIn();
  StartGame(2);
  ASSERT_TRUE(m_Ui.Tap("RetireButton"));
  m_Headless.RunFrames(1);
  EXPECT_EQ(GameManager::CurrentGameState(), State::Retire);
  // The result of this tap is left unchecked; what counts is the single request found at the end.
  m_Ui.Tap("RetireButton");  // no longer usable
  m_Headless.RunFrames(1);
  ASSERT_TRUE(RunUntil([this] {
    return !m_Loopback.server.RequestsTo("RetireGame").empty() && ActiveScene() == "Home";
  }));
  // These frames give a second request time to arrive before the requests are counted.
  m_Headless.RunFrames(10);
  EXPECT_EQ(m_Loopback.server.RequestsTo("RetireGame").size(), 1U);
  // A game that was left sends no report, and so leaves no result data behind for a result screen.
  EXPECT_TRUE(m_Loopback.server.RequestsTo("GetResultReward").empty());
  EXPECT_EQ(GameManager::PreUserDto(), nullptr);
  EXPECT_EQ(GameManager::ResultDataUtility(), nullptr);
}

TEST_F(GameSceneTest, AStageRowThatCannotFillACardIsRefusedBeforeTheServerIsAsked) {
  // The stage list is installed by LogIn, so the row can only be changed after it. Four numbers
  // are too few for a column of five squares.
  LogIn();
  (*GameData::MstStageList())[0]->n_num = 4;
  // The steps of StartGame are repeated here without its last one, which waits for play and would
  // fail in this test.
  ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
  m_Headless.RunFrames(1);
  Orvessa::SceneTransitionManager::Instance()->StartTransition(Orvessa::GameScene::kName, false);
  ASSERT_TRUE(RunUntil(
      [this] { return Orvessa::ErrorManager::Instance()->errorDialog->IsActive(); }, 2000));
  EXPECT_TRUE(m_Loopback.server.RequestsTo("StartGame").empty());
  // The scene itself was loaded and its manager exists, but no rules were set up for it.
  EXPECT_EQ(Game()->Rules(), nullptr);
  EXPECT_NE(GameManager::CurrentGameState(), State::Play);
}

}  // namespace
}  // namespace gametest
