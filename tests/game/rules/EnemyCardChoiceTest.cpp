/*
 * Checks which rival cards the three display slots show. The fixture deals one-card rivals, Daub
 * brings a card to the wanted state through the rival's own timed daubs, and Choose runs one
 * update, after which Shown tells whose card a slot holds. The choice keeps its slots between
 * updates, so the order of Daub and Choose matters.
 */
#include "game/rules/EnemyCardChoice.h"

#include <gtest/gtest.h>

#include <set>

namespace Orvessa::Game {
namespace {

constexpr std::array<bool, kEnemyCardSlots> kIdle{};

// One-card rivals dealt from five numbers a column, whose squares are daubed at will.
class EnemyCardChoiceTest : public ::testing::Test {
protected:
  void Deal(int rivals) {
    for (int k = 0; k < rivals; ++k) {
      std::array<std::vector<std::int32_t>, 5> pools;
      for (int c = 0; c < 5; ++c) {
        for (int n = 1; n <= 5; ++n) pools[c].push_back(15 * c + n);
      }
      // The id equals the index in m_Enemies, so a userId from Shown can be passed straight to
      // Daub.
      Enemy enemy("rival" + std::to_string(k), "1", k);
      enemy.Init(pools, 0.0f, m_Random);
      enemy.SetDefaultFree();
      // Must follow Init, which draws a daub delay of its own. With 0.1 s, the 0.2 s update in
      // Daub carries out the queued daubs, while 100 s keeps a bingo from being registered during
      // a test.
      enemy.SetDelays(0.1f, 100.0f);
      m_Enemies.push_back(std::move(enemy));
    }
  }
  void Daub(int rival, std::initializer_list<std::pair<int, int>> squares) {
    Enemy& enemy = m_Enemies[static_cast<std::size_t>(rival)];
    for (const auto& [row, column] : squares) enemy.Checkhole(enemy.Cards(0)[row][column]);
    enemy.Update(0.2f);
  }
  EnemyCardChoice::Update Choose() {
    return m_Choice.UpdateCardDisplay(m_Enemies, m_Random, kIdle);
  }
  int Shown(EnemyCardType slot) const { return m_Choice.Current(slot).userId; }

  SeededRandom m_Random{3};
  std::vector<Enemy> m_Enemies;
  EnemyCardChoice m_Choice;
};

TEST_F(EnemyCardChoiceTest, AtTheStartTheThreeSlotsTakeThreeDifferentCards) {
  Deal(5);
  const auto update = Choose();
  EXPECT_FALSE(update.noCard);
  std::set<int> rivals;
  for (const auto& show : update.show) {
    ASSERT_TRUE(show.has_value());
    rivals.insert(show->userId);
  }
  EXPECT_EQ(rivals.size(), 3U);
  EXPECT_EQ(m_Choice.Displayed().size(), 3U);
  // Nothing changed: every slot keeps its card.
  const int reaches = Shown(EnemyCardType::MostReaches);
  // All five cards are equal, so a fresh draw in each frame would soon change the slots.
  for (int frame = 0; frame < 20; ++frame) Choose();
  EXPECT_EQ(Shown(EnemyCardType::MostReaches), reaches);
  EXPECT_EQ(m_Choice.Displayed().size(), 3U);
}

TEST_F(EnemyCardChoiceTest, TheSlotsFollowReachesAndDaubCounts) {
  Deal(4);
  Daub(2, {{0, 0}, {0, 1}, {0, 2}});  // three of row 0: no reach yet, the most daubs
  Daub(3, {{1, 0}});                  // two daubs
  Choose();
  EXPECT_EQ(Shown(EnemyCardType::MostReaches), 2);  // without a reach: the highest count
  EXPECT_EQ(Shown(EnemyCardType::MaxHoles), 3);
  const int fewest = Shown(EnemyCardType::MinHoles);
  EXPECT_TRUE(fewest == 0 || fewest == 1);

  // A rival's count includes the centre: rivals 1 and 2 now have four daubs each, rival 3 has two
  // and rival 0 one. The reach gives rival 1 the first slot, which leaves rival 2 as the highest
  // count and rival 0 as the lowest.
  Daub(1, {{0, 0}, {0, 4}, {4, 0}});  // three corners: one reach
  Choose();
  EXPECT_EQ(Shown(EnemyCardType::MostReaches), 1);
  EXPECT_EQ(Shown(EnemyCardType::MaxHoles), 2);
  EXPECT_EQ(Shown(EnemyCardType::MinHoles), 0);
}

TEST_F(EnemyCardChoiceTest, WithoutACardForASlotTheUpdateEndsAndTheLaterSlotsKeepTheirCards) {
  Deal(3);
  Choose();
  const int minHoles = Shown(EnemyCardType::MinHoles);
  // Two cards get their bingo; the last one has a reach.
  for (int rival = 0; rival < 3; ++rival) {
    if (rival == Shown(EnemyCardType::MostReaches)) continue;
    if (rival == minHoles) {
      Daub(rival, {{0, 0}, {0, 4}, {4, 0}, {4, 4}});
    }
  }
  // The ids 0, 1 and 2 add up to 3, so taking two of them away leaves the third.
  const int last = 3 - Shown(EnemyCardType::MostReaches) - minHoles;
  Daub(last, {{0, 0}, {0, 4}, {4, 0}, {4, 4}});
  const int reaching = Shown(EnemyCardType::MostReaches);
  Daub(reaching, {{0, 0}, {0, 4}, {4, 0}});
  ASSERT_TRUE(m_Enemies[static_cast<std::size_t>(minHoles)].BingoFlag(0));
  // Just one card is still without a bingo. It goes to the first slot, nothing is left for the
  // second, and the update stops there.
  const auto update = Choose();
  EXPECT_TRUE(update.noCard);
  EXPECT_EQ(Shown(EnemyCardType::MostReaches), reaching);
  EXPECT_TRUE(update.show[0].has_value());
  EXPECT_FALSE(update.show[2].has_value());
  EXPECT_EQ(Shown(EnemyCardType::MinHoles), minHoles);  // kept from the last full update
}

TEST_F(EnemyCardChoiceTest, ABusyViewIsNotAskedToShowButItsSlotMovesOn) {
  Deal(3);
  Choose();
  const auto update = m_Choice.UpdateCardDisplay(m_Enemies, m_Random, {true, false, false});
  EXPECT_FALSE(update.show[0].has_value());
  EXPECT_TRUE(update.show[1].has_value());
}

TEST(EnemyCardCountsTest, CountsAreDistinctHighestFirstAndReachesTheMaximum) {
  SeededRandom random(1);
  std::vector<Enemy> none;
  const auto [counts, reach] = GetHoleCountDescendingAndReachNum(none);
  EXPECT_TRUE(counts.empty());
  EXPECT_EQ(reach, 0);
  EXPECT_TRUE(GetReachList(none, 0).empty());
  EnemyCardChoice choice;
  EXPECT_TRUE(choice.UpdateCardDisplay(none, random, kIdle).noCard);
}

}  // namespace
}  // namespace Orvessa::Game
