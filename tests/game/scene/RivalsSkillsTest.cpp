// The rivals, the skills, the away check, the pause dialog and the speed control in the game
// scene, on the headless clock against the local server.

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/SaveData.h"
#include "foundation/localization/Localization.h"
#include "game/DebugGameSpeed.h"
#include "game/EnemyCardDisplay.h"
#include "game/EnemyCardNode.h"
#include "game/ItemAnimationPool.h"
#include "game/ItemDescription.h"
#include "game/PauseDialog.h"
#include "game/SkillDriver.h"
#include "game/UserAwayChecker.h"
#include "tests/game/scene/GameSceneFixture.h"
#include "tests/support/Tap.h"

namespace gametest {
namespace {

using Orvessa::EnemyCardDisplay;
using Orvessa::EnemyCardNode;
using Orvessa::GameManager;
namespace Game = Orvessa::Game;

// Sets up a stock of items and a list of rivals for the game scene, and plays frame by frame so
// that a test can stop at the moment it wants to inspect.
class RivalsSkillsTest : public GameSceneTest {
protected:
  // A player on stage 1 who owns five items of kind `kind` (0-based) and no other, against
  // `rivals` rivals.
  void LogInWithItems(int kind, int rivals) {
    // Has to run before StartGame, so that the game begins with this stock and these rivals. All
    // counts are set to zero first, which leaves `kind` as the only item in stock.
    const testserver::Account account = LogIn();
    m_Loopback.server.WithState([&](testserver::AccountStore& store) {
      auto user = testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
      *user->free_item_list = Orvessa::ItemConfig::ZeroPerItem().value();
      (*user->free_item_list)[static_cast<std::size_t>(kind)] = 5;
      store.SaveRecord(account.accountId, testserver::Encode(*user));
    });
    // The rivals are put straight into GameManager without a server request. The list is created
    // even for zero rivals, so it is then present but empty.
    auto mpo = std::make_shared<Orvessa::RivalMpo>();
    mpo->raivalList.emplace();
    for (int k = 0; k < rivals; ++k) {
      auto rival = std::make_shared<Orvessa::RivalDto>();
      rival->name = "rival" + std::to_string(k);
      // Icons count from 1 while names count from 0: the first rival is "rival0" with icon "1".
      rival->icon = std::to_string(k + 1);
      mpo->raivalList->push_back(rival);
    }
    GameManager::RivalMpo() = mpo;
  }

  EnemyCardDisplay& Display() { return *Game()->enemyCardDisplay.Get(); }
  Orvessa::SkillDriver& Skills() { return *Game()->skillDriver.Get(); }
  Orvessa::ItemAnimationPool& Icons() { return *Skills().itemAnimations.Get(); }
  // Frames of attentive play until the predicate holds: the scripted player's way, which also
  // claims the back pair's bingos (their buttons are hidden).
  bool PlayUntil(const std::function<bool()>& done, int maxFrames = 60 * 60 * 8) {
    // The predicate is tested before each frame, so a condition that already holds costs no frame
    // and makes no move. The default limit of 28,800 frames is eight minutes at 60 frames a
    // second. Outside the Play state frames still run, but no move is made.
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      if (GameManager::CurrentGameState() == GameManager::GameState::Play)
        Game::PlayAttentively(*Game()->MutableRules());
      m_Headless.RunFrames(1);
    }
    return false;
  }
};

TEST_F(RivalsSkillsTest, RivalsTakePlacesTheirCardsShowAndSkillIconsFlyToTheirSquares) {
  LogInWithItems(4, 3);  // Marking_1: one free mark on each live card
  StartGame(4);
  ASSERT_EQ(Game()->Enemies().size(), 3U);
  EXPECT_TRUE(Display().IsShown());
  m_Headless.RunFrames(2);
  // A set drops duplicates, so three entries mean that three different rival cards are on show.
  std::set<std::pair<int, int>> shown;
  for (const auto& node : Display().enemyCardNodes) {
    ASSERT_TRUE(node->GetGameObject().IsActiveInHierarchy());
    ASSERT_TRUE(node->Current().has_value());
    shown.insert({node->Current()->userId, node->Current()->cardIndex});
  }
  EXPECT_EQ(shown.size(), 3U);

  // Auto-use is on by default: three daubs fill the gauge and the icons fly.
  ASSERT_TRUE(PlayUntil([&] { return Icons().InUse() > 0; }));
  // Every icon taken from the pool belongs to a flight, and the item already counts as used while
  // its icons are still in the air.
  EXPECT_EQ(Icons().InUse(), Skills().FlightsInAir());
  EXPECT_EQ(Game()->Rules()->UsedItems()[4], 1);
  // The flight takes 45 frames, so a limit of 60 leaves a small margin.
  ASSERT_TRUE(PlayUntil([&] { return Icons().InUse() == 0; }, 60));  // 0.75 s
  int free = 0;
  for (int card = 0; card < 4; ++card) {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) free += Game()->Rules()->CardAt(card).At(r, c).free ? 1 : 0;
    }
  }
  EXPECT_GE(free, 4 + 4);  // the centres and one mark a card

  ASSERT_TRUE(PlayUntil([&] { return Game()->IsResultAnswered(); }));
  // Rivals and player draw places from one sequence. If three rival cards have ended and the
  // player claimed two places, Ranking must be 5.
  int registered = 0;
  for (const Game::Enemy& enemy : Game()->Enemies()) {
    for (int i = 0; i < enemy.CardCount(); ++i) registered += enemy.EndFlag(i) ? 1 : 0;
  }
  const auto& report = *Game()->SentReport();
  int claimed = 0;
  std::set<std::int32_t> places;
  for (const auto& card : *report.cardDtos) {
    if (card->place > 0) {
      ++claimed;
      places.insert(card->place);
    }
  }
  EXPECT_EQ(Game()->Ranking(), registered + claimed);
  // Equal sizes mean that no two of the player's cards share a place. The places need not be
  // consecutive, since rivals may have taken those between, so each is only checked against the
  // last one given out.
  EXPECT_EQ(places.size(), static_cast<std::size_t>(claimed));
  for (const std::int32_t place : places) EXPECT_LE(place, Game()->Ranking());
  // A lower bound, because the gauge can fill and use the item again before the game ends.
  EXPECT_GE((*report.used_items)[4], 1);
}

// With a single kind in stock every draw is the same skill, so the second draw can show that the
// explanation is not repeated.
TEST_F(RivalsSkillsTest, AKindsFirstDrawPlaysItsExplanationAndTheAutoHelpWaitsForTheSwitch) {
  LogInWithItems(0, 0);  // Get_Exp only
  StartGame(1);
  m_Headless.RunFrames(1);
  engine::GameObject& help = *Skills().skillAutoHelp.Get();
  EXPECT_TRUE(help.IsActiveSelf());  // shown until the player meets the switch
  Orvessa::ItemDescription& description = *Skills().itemDescription.Get();
  ASSERT_TRUE(
      PlayUntil([&] { return Skills().Skills()->Gauge().Skill() != Game::SkillType::None; }));
  ASSERT_TRUE(description.IsShowing());
  EXPECT_EQ(description.textDetail.Get()->Text(),
            Localization::GetText("skill_desctiption_1"));
  EXPECT_EQ(description.animator.Get()->CurrentStateInfo().name,
            Orvessa::ItemDescription::kShowState);
  // No moves are made in these frames. At 100 the 120-frame animation is still running, and at 130
  // it is over.
  m_Headless.RunFrames(100);
  EXPECT_TRUE(description.IsShowing());
  m_Headless.RunFrames(30);  // the show animation lasts 2 s
  EXPECT_FALSE(description.IsShowing());

  // The next Get_Exp on this device explains nothing.
  ASSERT_TRUE(
      PlayUntil([&] { return Skills().Skills()->Gauge().Skill() == Game::SkillType::None; }));
  // The gauge had to return to None first; otherwise this wait would end at once on the skill
  // drawn before.
  ASSERT_TRUE(
      PlayUntil([&] { return Skills().Skills()->Gauge().Skill() != Game::SkillType::None; }));
  EXPECT_FALSE(description.IsShowing());

  // Turning auto-use off (the switch) counts as seeing the help: it stays hidden from then on.
  EXPECT_TRUE(help.IsActiveSelf());
  ASSERT_TRUE(testsupport::Tap(m_Headless, m_Ui, "SkillAutoButton"));
  EXPECT_FALSE(SaveData::SkillAutoUseModeSave());
  EXPECT_FALSE(help.IsActiveSelf());
  EXPECT_TRUE(SaveData::SkillAutoUseTutorialEndSave());
  // Further frames show that no update brings the help back after the tap has hidden it.
  m_Headless.RunFrames(2);
  EXPECT_FALSE(help.IsActiveSelf());
}

// Drives one display node with rivals built by hand, so the moment of the bingo does not depend on
// a played game.
TEST_F(RivalsSkillsTest, AShownCardsBingoPlaysBingoThenOutThenIn) {
  LogInWithItems(0, 0);
  StartGame(1);
  EXPECT_FALSE(Display().IsShown());  // no rivals: hidden
  Display().GetGameObject().SetActive(true);
  EnemyCardNode& node = *Display().enemyCardNodes[0].Get();
  node.GenerateBlocks();

  // A fixed seed gives the same cards on every run.
  Game::SeededRandom random(2);
  std::vector<Game::Enemy> enemies;
  for (int k = 0; k < 2; ++k) {
    // Column c gets the five numbers from 15c + 1 to 15c + 5, for example 1 to 5 in column 0 and
    // 61 to 65 in column 4, just enough for its five squares.
    std::array<std::vector<std::int32_t>, 5> pools;
    for (int c = 0; c < 5; ++c) {
      for (int n = 1; n <= 5; ++n) pools[c].push_back(15 * c + n);
    }
    enemies.emplace_back("rival" + std::to_string(k), "1", k);
    enemies.back().Init(pools, 1.0f, random);
    enemies.back().SetDefaultFree();
    enemies.back().SetDelays(0.1f, 1.0f);
  }
  // The first card given to an empty node appears without any animation.
  node.Set({0, 0}, enemies);
  EXPECT_TRUE(node.PlayedStates().empty());
  // The four corners are a winning pattern of their own: even with the free centre, no row, column
  // or diagonal is complete here.
  for (const auto& [row, column] : {std::pair{0, 0}, {0, 4}, {4, 0}, {4, 4}})
    enemies[0].Checkhole(enemies[0].Cards(0)[row][column]);
  // The step of 0.2 is longer than the first delay of 0.1 set above, so the bingo is registered
  // within this one update.
  enemies[0].Update(0.2f);
  ASSERT_TRUE(enemies[0].BingoFlag(0));

  // The node is moved to the other rival while its present card has a bingo. It must show that
  // bingo and slide the card out before the new one comes in.
  node.Set({1, 0}, enemies);
  EXPECT_TRUE(node.AnimationPlaying());
  ASSERT_TRUE(m_Headless.RunUntil([&] { return !node.AnimationPlaying(); }, 120));
  EXPECT_EQ(
      node.PlayedStates(),
      (std::vector<std::string>{EnemyCardNode::kBingo, EnemyCardNode::kOut, EnemyCardNode::kIn}));
  EXPECT_TRUE(node.Current()->Equals({1, 0}));
}

// The limit is two seconds, or 120 frames, in the background. Losing the focus alone does not
// count, even for 180 frames.
TEST_F(RivalsSkillsTest, AwayInTheBackgroundForMoreThanTwoSecondsEndsTheGameOnce) {
  LogInWithItems(0, 0);
  StartGame(1);
  auto& app = m_Headless.GetEngine().GetApplication();
  auto* checker = Game()->GetGameObject().GetComponent<Orvessa::UserAwayChecker>();
  ASSERT_NE(checker, nullptr);

  app.SetInBackground(true);
  m_Headless.RunFrames(90);  // 1.5 s
  app.SetInBackground(false);
  EXPECT_FALSE(checker->IsLeft());
  // Enough time in the foreground to show that the short absence has no delayed effect.
  m_Headless.RunFrames(120);
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Play);

  app.SetFocused(false);  // another window took the focus: still playing
  m_Headless.RunFrames(180);
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Play);
  app.SetFocused(true);

  // 150 frames are 2.5 seconds, past the limit. The scene's state and the state of the rules must
  // both change to Error.
  app.SetInBackground(true);
  m_Headless.RunFrames(150);
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Error);
  EXPECT_EQ(Game()->Rules()->State(), GameManager::GameState::Error);
  EXPECT_TRUE(checker->IsErrorShowing());
  EXPECT_TRUE(Orvessa::ErrorManager::Instance()->errorDialog->IsActive());
}

// Being disconnected is noticed before the limit, but the game ends only after two seconds offline
// without a break.
TEST_F(RivalsSkillsTest, TheNetworkGoneForMoreThanTwoSecondsEndsTheGame) {
  LogInWithItems(0, 0);
  StartGame(1);
  auto* checker = Game()->GetGameObject().GetComponent<Orvessa::UserAwayChecker>();
  m_Loopback.client.SetReachable(false);
  m_Headless.RunFrames(90);
  EXPECT_TRUE(checker->IsDisconnected());
  m_Loopback.client.SetReachable(true);
  // The checker needs a frame to see that the network is back and to clear its time.
  m_Headless.RunFrames(1);
  EXPECT_FALSE(checker->IsDisconnected());
  m_Loopback.client.SetReachable(false);
  // Added to the earlier 90 frames this would make 190, well past 120, so the game can still be
  // running only if the count was reset. The next 60 frames bring the new count to 160.
  m_Headless.RunFrames(100);  // the offline time started again from 0
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Play);
  m_Headless.RunFrames(60);
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Error);
  m_Loopback.client.SetReachable(true);
}

TEST_F(RivalsSkillsTest, ThePauseDialogMirrorsTheMutesAndItsSwitchesSetThem) {
  LogInWithItems(0, 0);
  StartGame(1);
  // A switch is on when its sound is not muted. The effects are set opposite to the music and the
  // voice, so a switch tied to the wrong one of these would show.
  SoundManager::Mute::SetBgm(true);
  SoundManager::Mute::SetSe(false);
  SoundManager::Mute::SetVoice(true);
  ASSERT_TRUE(m_Ui.Tap("PauseButton"));
  m_Headless.RunFrames(30);
  auto* pause = m_Headless.GetWorld().FindObjectOfType<Orvessa::PauseDialog>();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->bgm->IsOn());
  EXPECT_TRUE(pause->se->IsOn());
  EXPECT_FALSE(pause->voice->IsOn());
  EXPECT_TRUE(pause->backToMap->IsActiveSelf());
  // Setting the switches to match the mutes must not run their change handlers, which would write
  // to the mutes.
  EXPECT_TRUE(SoundManager::Mute::Bgm());  // opening changed nothing

  ASSERT_TRUE(m_Ui.Tap("SeToggle"));
  m_Headless.RunFrames(1);
  ASSERT_TRUE(m_Ui.Tap("BgmToggle"));
  m_Headless.RunFrames(1);
  EXPECT_TRUE(SoundManager::Mute::Se());
  EXPECT_FALSE(SoundManager::Mute::Bgm());
  EXPECT_EQ(GameManager::CurrentGameState(), GameManager::GameState::Play);

  // The tutorial flag is read when the dialog opens, so it is opened again after the change. The
  // flag is static and is put back for the tests that follow.
  GameManager::SetIsTutorial(true);
  pause->Open();
  EXPECT_FALSE(pause->backToMap->IsActiveSelf());
  GameManager::SetIsTutorial(false);
}

TEST_F(RivalsSkillsTest, TheSpeedControlSetsTheTimeScaleAndShowsIt) {
  EXPECT_EQ(Orvessa::DebugGameSpeed::SpeedText(1.0f), "X1");
  EXPECT_EQ(Orvessa::DebugGameSpeed::SpeedText(1.5f), "X1.5");
  EXPECT_EQ(Orvessa::DebugGameSpeed::SpeedText(0.5f), "X0.5");
  EXPECT_EQ(Orvessa::DebugGameSpeed::SpeedText(0.0f), "X0");

  ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
  auto& speed = m_Headless.GetWorld().CreateObject("Speed").AddComponent<Orvessa::DebugGameSpeed>();
  m_Headless.RunFrames(1);
  // Two steps of 0.5 from the normal 1.0 give 2.0. DeltaTime follows the new scale only once
  // another frame has run.
  speed.Plus0_5();
  speed.Plus0_5();
  EXPECT_EQ(speed.CurrentSpeed(), 2.0f);
  EXPECT_EQ(m_Headless.GetTime().TimeScale(), 2.0f);
  m_Headless.RunFrames(1);
  EXPECT_FLOAT_EQ(m_Headless.GetTime().DeltaTime(), 2.0f / 60.0f);
  speed.Stop();
  // Going down from 0 stays at 0, so the speed cannot become negative.
  speed.Down();
  EXPECT_EQ(speed.CurrentSpeed(), 0.0f);
  m_Headless.RunFrames(1);
  EXPECT_EQ(m_Headless.GetTime().DeltaTime(), 0.0f);
  speed.Normal();
  EXPECT_EQ(m_Headless.GetTime().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace gametest
