#include "game/rules/Enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/rules/AttentivePlayer.h"
#include "game/rules/EnemyField.h"
#include "tests/game/rules/RulesFixture.h"

namespace Orvessa::Game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Five numbers a column: every card dealt from these pools holds the same 25 numbers, each
// column in its own order.
std::array<std::vector<std::int32_t>, 5> NarrowPools() {
  std::array<std::vector<std::int32_t>, 5> pools;
  for (int c = 0; c < 5; ++c) {
    for (int k = 1; k <= 5; ++k) pools[c].push_back(15 * c + k);
  }
  return pools;
}

class EnemyTest : public ::testing::Test {
protected:
  Enemy Dealt(int cards, float openTime, float bingoTime) {
    Enemy enemy("rival", "3", 0);
    auto pools = NarrowPools();
    for (int k = 0; k < cards; ++k) enemy.Init(pools, bingoTime, m_Random);
    enemy.SetDefaultFree();
    enemy.SetDelays(openTime, bingoTime);
    return enemy;
  }

  // Daubs squares of card 0 of a one-card rival through its own timed daubs.
  static void DaubAt(Enemy& enemy, std::initializer_list<std::pair<int, int>> squares) {
    for (const auto& [row, column] : squares) enemy.Checkhole(enemy.Cards(0)[row][column]);
    enemy.Update(enemy.OpenTime() + kFrame);
  }

  SeededRandom m_Random{11};
};

TEST_F(EnemyTest, AFreshCardHasOnlyTheCentreDaubedAndItsCentreNumberChangesNothing) {
  Enemy enemy = Dealt(1, 1.0f, 3.0f);
  EXPECT_EQ(enemy.HoleCount(0), 1);
  EXPECT_TRUE(enemy.Hole(0)[2][2]);
  EXPECT_TRUE(enemy.ReachNum(0).empty());
  EXPECT_GE(enemy.Cards(0)[2][2], 31);  // the centre keeps its dealt N number
  EXPECT_LE(enemy.Cards(0)[2][2], 45);
  DaubAt(enemy, {{2, 2}});
  EXPECT_EQ(enemy.HoleCount(0), 1);
  EXPECT_FALSE(enemy.BingoFlag(0));
  EXPECT_TRUE(enemy.ReachNum(0).empty());
}

TEST_F(EnemyTest, TheDaubDelayIsDrawnFrom1To19TenthsOfASecond) {
  std::set<int> tenths;
  for (int k = 0; k < 400; ++k) {
    Enemy enemy("rival", "1", 0);
    auto pools = NarrowPools();
    enemy.Init(pools, 3.0f, m_Random);
    tenths.insert(static_cast<int>(enemy.OpenTime() * 10.0f + 0.5f));
  }
  EXPECT_EQ(tenths, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(EnemyTest, LinesAndTheFourCornersMakeABingoAndReachesListEachLine) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> daubs;
    bool bingo;
    std::vector<std::pair<int, int>> reaches;  // the squares the reach list names, in line order
  };
  const std::vector<Case> cases = {
      {"the four corners", {{0, 0}, {0, 4}, {4, 0}, {4, 4}}, true, {}},
      {"three corners", {{0, 0}, {0, 4}, {4, 0}}, false, {{4, 4}}},
      {"row 4, column 4, the diagonal and the corners lack [4,4]",
       {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 0}, {1, 1}, {3, 3}},
       false,
       {{4, 4}, {4, 4}, {4, 4}, {4, 4}}},
      {"the anti-diagonal lacks [0,4]", {{1, 3}, {3, 1}, {4, 0}}, false, {{0, 4}}},
      {"a full column", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}, true, {}},
      {"the middle row with the free centre", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy enemy = Dealt(1, 1.0f, 3.0f);
    for (const auto& square : c.daubs) DaubAt(enemy, {square});
    EXPECT_EQ(enemy.BingoFlag(0), c.bingo);
    std::vector<std::int32_t> expected;
    for (const auto& [row, column] : c.reaches) expected.push_back(enemy.Cards(0)[row][column]);
    EXPECT_EQ(enemy.ReachNum(0), expected);
  }
}

TEST_F(EnemyTest, ANumberOnThreeCardsIsDaubedOneDaubDelayAfterAnother) {
  Enemy enemy = Dealt(3, 1.5f, 3.0f);
  const std::int32_t number = 16;  // every card holds it
  enemy.Checkhole(number);
  auto held = [&](int i) {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (enemy.Cards(i)[r][c] == number) return enemy.Hole(i)[r][c];
      }
    }
    return false;
  };
  std::array<float, 3> daubedAt{-1, -1, -1};
  float now = 0.0f;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    enemy.Update(kFrame);
    now += kFrame;
    for (int i = 0; i < 3; ++i) {
      if (daubedAt[i] < 0 && held(i)) daubedAt[i] = now;
    }
  }
  EXPECT_NEAR(daubedAt[0], 1.5f, kFrame * 1.5f);
  EXPECT_NEAR(daubedAt[1], 3.0f, kFrame * 1.5f);
  EXPECT_NEAR(daubedAt[2], 4.5f, kFrame * 1.5f);
}

// A number whose daub waits on a card that meanwhile gets its bingo skips that card: the bingo
// stays set (the lines through the skipped square are incomplete) and still takes its place.
TEST_F(EnemyTest, ABingoMadeDuringAWaitIsKeptAndRegistered) {
  Enemy enemy = Dealt(4, 1.9f, 3.0f);
  for (const int column : {0, 1, 3, 4}) enemy.Checkhole(enemy.Cards(0)[2][column]);
  const std::int32_t late = enemy.Cards(0)[0][0];
  int registered = 0;
  float now = 0.0f;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    if (frame == 60) enemy.Checkhole(late);  // its daub on card 0 falls due at 2.9 s
    registered += enemy.Update(kFrame) ? 1 : 0;
    now += kFrame;
    if (now > 2.0f && now < 4.8f) {
      ASSERT_TRUE(enemy.BingoFlag(0)) << now;
      ASSERT_FALSE(enemy.EndFlag(0)) << now;
    }
  }
  EXPECT_TRUE(enemy.BingoFlag(0));
  EXPECT_TRUE(enemy.EndFlag(0));
  EXPECT_FALSE(enemy.Hole(0)[0][0]);
  EXPECT_TRUE(enemy.ReachNum(0).empty());
  EXPECT_GE(registered, 1);
}

TEST_F(EnemyTest, TwoWaitingBingosRegisterOnConsecutiveFrames) {
  Enemy enemy = Dealt(2, 0.1f, 1.0f);
  // The same five numbers complete a column on both cards: column 1 holds 16 to 20 on each.
  for (std::int32_t n = 16; n <= 20; ++n) enemy.Checkhole(n);
  int frame = 0;
  while (!(enemy.BingoFlag(0) && enemy.BingoFlag(1))) {
    ASSERT_FALSE(enemy.Update(0.05f));
    ASSERT_LT(++frame, 100);
  }
  // The timer grows by twice the frame time while both wait: 1 s passes after 10 frames of 0.05 s.
  std::vector<int> registeredOn;
  for (int k = 1; k <= 14; ++k) {
    if (enemy.Update(0.05f)) registeredOn.push_back(k);
  }
  ASSERT_EQ(registeredOn.size(), 2U);
  EXPECT_EQ(registeredOn[1], registeredOn[0] + 1);
  EXPECT_LE(registeredOn[0], 11);
}

TEST(EnemyFieldTest, RivalsTakePlacesInTheSameCounterAsThePlayer) {
  SeededRandom random(5);
  EnemyField rivals(random);
  BingoGame game(testing::SetUpOf(testing::FullStage(100), 2, 3), random, &rivals);
  ASSERT_EQ(rivals.Enemies().size(), 3U);
  int rivalCards = 0;
  for (const Enemy& enemy : rivals.Enemies()) {
    EXPECT_GE(enemy.CardCount(), 1);
    rivalCards += enemy.CardCount();
    for (int i = 0; i < enemy.CardCount(); ++i) EXPECT_EQ(enemy.HoleCount(i), 1);
  }
  EXPECT_EQ(rivalCards, game.RivalCardCount());

  std::vector<std::int32_t> places;
  game.BeginPlay();
  while (game.State() == GameState::Play) {
    PlayAttentively(game);
    game.Frame(kFrame);
    for (const GameEvent& event : game.TakeEvents()) {
      if (event.type == GameEventType::RivalBingo || event.type == GameEventType::BingoClaimed)
        places.push_back(event.place);
    }
  }
  int registered = 0;
  for (const Enemy& enemy : rivals.Enemies()) {
    for (int i = 0; i < enemy.CardCount(); ++i) registered += enemy.EndFlag(i) ? 1 : 0;
  }
  EXPECT_GT(registered, 0);
  const int claimed = game.EndedCards();
  EXPECT_EQ(game.Ranking(), registered + claimed);
  // Every place from 1 up is taken once, by the player or a rival.
  std::vector<std::int32_t> expected(places.size());
  for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<std::int32_t>(k + 1);
  EXPECT_EQ(places, expected);
}

}  // namespace
}  // namespace Orvessa::Game
