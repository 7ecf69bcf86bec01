/*
 * Checks a single card on its own: how it is dealt, what taps and skill landings do to its
 * squares, and when it has a reach or a bingo. The tests start from the fixed layout of PlainCard,
 * where a square's number follows from its row and column, and use Daub to tap squares as already
 * called. A tap refreshes the reach flags by itself, while the flags of a finished line are read
 * after CheckBingo. Claim ends a card, and from then on taps and highlights leave it unchanged.
 */
#include "game/rules/Card.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvessa::Game {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// A card of the numbers 1-75 laid out plainly: [r, c] holds 15 c + r + 1.
Card PlainCard() {
  std::array<std::vector<std::int32_t>, 5> pools;
  // Each pool has exactly five numbers in row order, and the tests rely on Deal keeping that
  // order: row 4 of column 4 gets 15 * 4 + 4 + 1 = 65.
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) pools[c].push_back(15 * c + r + 1);
  }
  Card card;
  card.Deal(pools);
  return card;
}

// Skips squares that are daubed already, so a list may name the free centre. One tap daubs only an
// unmarked square; a marked one would merely lose its mark.
void Daub(Card& card, const Cells& cells) {
  for (const auto& [r, c] : cells) {
    if (!card.At(r, c).hole) card.Tap(r, c, true);
  }
}

// Scans row by row, so the result is already in the sort order of the pairs and can be compared
// with a sorted list.
Cells Flagged(const Card& card) {
  Cells cells;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (card.At(r, c).bingoFlag) cells.emplace_back(r, c);
    }
  }
  return cells;
}

TEST(CardTest, ADealtCardHasOnlyItsFreeCentreDaubed) {
  Card card = PlainCard();
  EXPECT_EQ(card.At(0, 0).number, 1);
  EXPECT_EQ(card.At(4, 4).number, 65);
  const Square& centre = card.At(2, 2);
  EXPECT_TRUE(centre.free);
  EXPECT_TRUE(centre.hole);
  EXPECT_EQ(centre.number, 33);  // the centre keeps the number dealt to it
  // HoleCount leaves the free centre out: it is 0 here although the centre's hole is set.
  EXPECT_EQ(card.HoleCount(), 0);
  card.CheckReach();
  EXPECT_FALSE(card.CheckBingo());
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      EXPECT_FALSE(card.At(r, c).reachFlag);
      EXPECT_EQ(card.At(r, c).hole, r == 2 && c == 2);
    }
  }
}

struct LineCase {
  std::string name;
  Cells cells;  // the squares to daub: exactly one line (the centre is free already)
};

class CardLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CardLineTest, EachLineAloneIsABingoAndFlagsExactlyItsSquares) {
  Card card = PlainCard();
  Cells daub = GetParam().cells;
  Daub(card, daub);
  EXPECT_TRUE(card.CanBingo());
  EXPECT_TRUE(card.CheckBingo());
  Cells expected = daub;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Flagged(card), expected);
}

Cells RowCells(int r) {
  Cells cells;
  for (int c = 0; c < 5; ++c) cells.emplace_back(r, c);
  return cells;
}
Cells ColumnCells(int c) {
  Cells cells;
  for (int r = 0; r < 5; ++r) cells.emplace_back(r, c);
  return cells;
}

// Five rows, five columns, two diagonals and the corners make 13 cases. The names become part of
// the test names, so they must be unique and free of spaces.
std::vector<LineCase> AllLines() {
  std::vector<LineCase> lines;
  for (int k = 0; k < 5; ++k) lines.push_back({"Row" + std::to_string(k), RowCells(k)});
  for (int k = 0; k < 5; ++k) lines.push_back({"Column" + std::to_string(k), ColumnCells(k)});
  lines.push_back({"Diagonal", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}});
  lines.push_back({"AntiDiagonal", {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}});
  lines.push_back({"FourCorners", {{0, 0}, {0, 4}, {4, 0}, {4, 4}}});
  return lines;
}

INSTANTIATE_TEST_SUITE_P(Lines, CardLineTest, ::testing::ValuesIn(AllLines()),
                         [](const ::testing::TestParamInfo<LineCase>& line) {
                           return line.param.name;
                         });

TEST(CardTest, FourSquaresOfALineAreAReachUntilTheFifthIsDaubed) {
  Card card = PlainCard();
  Daub(card, {{2, 0}, {2, 1}, {2, 3}});  // with the free centre, four of row 2
  EXPECT_TRUE(card.At(2, 4).reachFlag);
  for (const int c : {0, 1, 2, 3}) EXPECT_TRUE(card.At(2, c).shine) << c;
  EXPECT_FALSE(card.CanBingo());
  // CheckReach is not called here: the tap itself clears the reach on the square it fills.
  Daub(card, {{2, 4}});
  EXPECT_FALSE(card.At(2, 4).reachFlag);
  EXPECT_TRUE(card.CanBingo());
}

TEST(CardTest, ThreeCornersAreAReachOnTheFourth) {
  Card card = PlainCard();
  // The corners form a line of four squares, so three of them are enough for a reach.
  Daub(card, {{0, 0}, {0, 4}, {4, 0}});
  EXPECT_TRUE(card.At(4, 4).reachFlag);
  EXPECT_FALSE(card.CanBingo());
}

TEST(CardTest, ATapBeforeTheCallOnlyMarksAndASecondTapUnmarks) {
  Card card = PlainCard();
  EXPECT_EQ(card.Tap(0, 0, false), TapOutcome::Marked);
  EXPECT_TRUE(card.At(0, 0).marked);
  EXPECT_FALSE(card.At(0, 0).hole);
  EXPECT_EQ(card.HoleCount(), 0);
  EXPECT_EQ(card.Tap(0, 0, true),
            TapOutcome::Unmarked);                      // once called, one tap takes the mark away
  EXPECT_EQ(card.Tap(0, 0, true), TapOutcome::Daubed);  // and the next daubs
  EXPECT_EQ(card.HoleCount(), 1);
  EXPECT_EQ(card.Tap(0, 0, true), TapOutcome::Ignored);  // a daubed square ignores taps
  EXPECT_EQ(card.Tap(2, 2, true), TapOutcome::Ignored);  // the free centre too
}

TEST(CardTest, AnEndedCardIgnoresTaps) {
  Card card = PlainCard();
  // Claim accepts the place it is given without asking for a line; in a game, TapBingo refuses a
  // claim that has none.
  card.Claim(1);
  EXPECT_EQ(card.Tap(0, 0, true), TapOutcome::Ignored);
  EXPECT_FALSE(card.CheckBingo());
  EXPECT_EQ(card.Rank(), 1);
}

TEST(CardTest, TheHighlightSkipsDaubedMarkedAndFreeSquaresAndAnEndedCard) {
  Card card = PlainCard();
  Daub(card, {{0, 0}});                    // 1 daubed
  card.Tap(0, 1, false);                   // 16 marked before its call
  card.LandFree(0, 2);                     // 31 marked free by a skill
  card.Emphasis({1, 16, 31, 33, 46, 47});  // 33 is the free centre's
  EXPECT_FALSE(card.At(0, 0).emphasis);
  EXPECT_FALSE(card.At(0, 1).emphasis);
  EXPECT_FALSE(card.At(0, 2).emphasis);
  EXPECT_FALSE(card.At(2, 2).emphasis);  // the free centre
  EXPECT_TRUE(card.At(0, 3).emphasis);   // 46
  EXPECT_TRUE(card.At(1, 3).emphasis);   // 47
  EXPECT_FALSE(card.At(1, 0).emphasis);  // 2 was not called
  Card ended = PlainCard();
  ended.Claim(1);
  ended.Emphasis({46});
  EXPECT_FALSE(ended.At(0, 3).emphasis);
}

TEST(CardTest, ALandingOnADaubedSquareIsNotCountedAgain) {
  Card card = PlainCard();
  Daub(card, {{0, 0}});
  EXPECT_FALSE(card.LandFree(0, 0));
  EXPECT_FALSE(card.LandFree(2, 2));
  EXPECT_EQ(card.HoleCount(), 1);
  EXPECT_TRUE(card.LandFree(1, 1));
  EXPECT_EQ(card.HoleCount(), 2);
  EXPECT_TRUE(card.At(1, 1).free);
  // A refused landing leaves the square's kind as it was.
  EXPECT_FALSE(card.LandKind(1, 1, SquareKind::Get_Exp));
  EXPECT_EQ(card.At(1, 1).kind, SquareKind::Normal);
}

TEST(CardTest, AnInstantBingoSquareIsABingoWithoutALine) {
  Card card = PlainCard();
  ASSERT_TRUE(card.LandKind(3, 1, SquareKind::Bingo));
  EXPECT_FALSE(card.CanBingo());  // landed, not yet daubed
  // This outcome takes the place of Daubed, and the tap sets the flag itself, with no call to
  // CheckBingo.
  EXPECT_EQ(card.Tap(3, 1, true), TapOutcome::InstantBingo);
  EXPECT_TRUE(card.At(3, 1).bingoFlag);
  EXPECT_TRUE(card.CanBingo());
}

TEST(CardTest, OnlyDaubedGainSquaresCountAsGains) {
  Card card = PlainCard();
  card.LandKind(4, 4, SquareKind::Get_Coin);
  card.LandKind(0, 1, SquareKind::Get_Exp);
  card.LandKind(3, 3, SquareKind::Get_Exp);  // never daubed
  // The coin square lands and is daubed first yet comes second in the result, so the order is not
  // that of landing or daubing. [1, 0] is daubed but carries no gain.
  Daub(card, {{4, 4}, {0, 1}, {1, 0}});
  EXPECT_EQ(card.DaubedGainKinds(),
            (std::vector<SquareKind>{SquareKind::Get_Exp, SquareKind::Get_Coin}));
}

}  // namespace
}  // namespace Orvessa::Game
