/*
 * Plays games in simulated time and checks ball timing, places, limits, endings and refused
 * set-ups. A test that plays builds its game from a stage, a card count and a seeded generator,
 * then steps it by fixed frames, so no real clock is involved. The game waits in set-up until
 * BeginPlay and stays in Play until it changes to Result or Retire; what a tap, claim or retire
 * does depends on that state. Calls and claims come out as events, which TakeEvents hands over
 * once. Rivals are either absent, passed as nullptr, or scripted to make their bingos on a chosen
 * frame.
 */
#include "game/rules/BingoGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/rules/AttentivePlayer.h"
#include "tests/game/rules/RulesFixture.h"

namespace Orvessa::Game {
namespace {

using testing::FullStage;
using testing::RunUntil;
using testing::ScriptedRivals;
using testing::SetUpOf;

constexpr float kFrame = 1.0f / 60.0f;

// Steps the game until it has made the given number of calls or has left Play; without the second
// condition the loop would never end once the balls run out. Times count from the start of this
// function, so they match the game's clock only if no frame has run since BeginPlay. Other events
// taken on the way are dropped.
std::vector<float> CallTimes(BingoGame& game, int calls) {
  std::vector<float> times;
  float now = 0.0f;
  while (static_cast<int>(times.size()) < calls && game.State() == GameState::Play) {
    game.Frame(kFrame);
    // Advanced before the events are read, so a ball is stamped with the end of its frame. The
    // slack of two frames in the tests covers this and the rounding in the sum.
    now += kFrame;
    for (const GameEvent& event : game.TakeEvents()) {
      if (event.type == GameEventType::BallCalled) times.push_back(now);
    }
  }
  return times;
}

TEST(BingoGameTest, TheCallOrderHoldsAll75NumbersOnceWithThePlayersPoolFirst) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 4, 2), random, nullptr);
  const std::vector<std::int32_t>& order = game.CallOrder();
  ASSERT_EQ(order.size(), 75U);
  // 75 distinct values with 1 as the lowest and 75 as the highest can only be the whole range.
  EXPECT_EQ(std::set<std::int32_t>(order.begin(), order.end()).size(), 75U);
  EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
  EXPECT_EQ(*std::max_element(order.begin(), order.end()), 75);
  ASSERT_EQ(game.PlayerPoolSize(), 50U);

  // Every number on a card is in the player's part; every rival-only number after it is on no card.
  const std::set<std::int32_t> playerPart(order.begin(), order.begin() + 50);
  for (int card = 0; card < 4; ++card) {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        const std::int32_t number = game.CardAt(card).At(r, c).number;
        EXPECT_TRUE(playerPart.count(number)) << number;
        EXPECT_GE(number, 15 * c + 1);  // each column from its own fifteen
        EXPECT_LE(number, 15 * c + 15);
      }
    }
  }
  for (std::size_t k = 50; k < order.size(); ++k) {
    for (int card = 0; card < 4; ++card)
      EXPECT_FALSE(game.CardAt(card).Holds(order[k])) << order[k];
  }
}

TEST(BingoGameTest, CardsOfOneGameDifferButShareThePools) {
  SeededRandom random(5);
  BingoGame game(SetUpOf(FullStage(), 2), random, nullptr);
  bool differ = false;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c)
      differ |= game.CardAt(0).At(r, c).number != game.CardAt(1).At(r, c).number;
  }
  EXPECT_TRUE(differ);
}

TEST(BingoGameTest, TheFirstBallComesAbout6sAfterTheStartAndThenOneEvery5s) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.Frame(kFrame);
  EXPECT_EQ(game.PushNum(), 0);  // nothing runs before play begins
  game.BeginPlay();
  const std::vector<float> times = CallTimes(game, 4);
  ASSERT_EQ(times.size(), 4U);
  EXPECT_NEAR(times[0], 6.0f, 2 * kFrame);
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(times[k] - times[k - 1], 5.0f, 2 * kFrame);
  // RecentCalls is newest first: after four calls index 0 holds the fourth ball, CallOrder()[3],
  // and index 3 the first. A slot not yet filled reads 0, which is no bingo number.
  EXPECT_EQ(game.RecentCalls()[0], game.CallOrder()[3]);
  EXPECT_EQ(game.RecentCalls()[3], game.CallOrder()[0]);
  EXPECT_EQ(game.RecentCalls()[4], 0);
}

TEST(BingoGameTest, AfterSevenCallsTheSixDisplaysShowCalls7To2) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.BeginPlay();
  CallTimes(game, 7);
  // k = 0 gives index 6 of the call order, the seventh ball, and k = 5 gives index 1, the second;
  // the first ball has been pushed out.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(game.RecentCalls()[k], game.CallOrder()[6 - k]);
}

TEST(BingoGameTest, AGameWithoutABingoEndsAfterTheLastBall) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.BeginPlay();
  const std::vector<float> times = CallTimes(game, 75);
  ASSERT_EQ(times.size(), 75U);
  // 6 s to the first ball plus 74 gaps of 5 s make 376 s. The wider tolerance leaves room for
  // rounding to add up over some 22,560 frames.
  EXPECT_NEAR(times.back(), 376.0f, 0.2f);
  EXPECT_EQ(game.State(), GameState::Play);
  // The last ball is followed by one more full interval in Play, so its number can still be daubed
  // and claimed before the result.
  float ended = times.back();
  while (game.State() == GameState::Play) {
    game.Frame(kFrame);
    ended += kFrame;
  }
  EXPECT_EQ(game.State(), GameState::Result);
  EXPECT_NEAR(ended - times.back(), 5.0f, 2 * kFrame);
  EXPECT_EQ(game.PushNum(), 75);
  EXPECT_EQ(game.Zanki(), 0);
}

TEST(BingoGameTest, WhenNoNumberIsLeftTheGameEndsInsteadOfReadingPastTheList) {
  // Five numbers a column and nothing for the rivals: the call order holds 25 numbers.
  MstStageDto stage = FullStage();
  stage.b_num = stage.i_num = stage.n_num = stage.g_num = stage.o_num = 5;
  stage.b_cpu_add_num = stage.i_cpu_add_num = stage.n_cpu_add_num = stage.g_cpu_add_num =
      stage.o_cpu_add_num = 0;
  SeededRandom random(7);
  BingoGame game(SetUpOf(stage, 1), random, nullptr);
  ASSERT_EQ(game.CallOrder().size(), 25U);
  game.BeginPlay();
  // Asking for one call more than there are numbers makes CallTimes stop on the state change, so
  // the ending is part of the run.
  const std::vector<float> times = CallTimes(game, 26);
  EXPECT_EQ(times.size(), 25U);
  EXPECT_EQ(game.State(), GameState::Result);
  EXPECT_EQ(game.PushNum(), 25);
}

TEST(BingoGameTest, PlacesAreCountedOverThePlayersAndTheRivalsCards) {
  ScriptedRivals rivals;
  SeededRandom random(7);
  // A limit of 100 % allows as many places as there are cards, so the two rival bingos below
  // cannot end the game before the player claims.
  BingoGame game(SetUpOf(FullStage(100), 2, 3), random, &rivals);
  EXPECT_EQ(rivals.seatCount, 3);
  EXPECT_GE(game.RivalCardCount(), 3);
  game.BeginPlay();
  rivals.pendingBingos = 2;
  game.Frame(kFrame);
  EXPECT_EQ(game.Ranking(), 2);

  // The player's first claim after two rival bingos takes place 3.
  RunUntil(game, [&] {
    PlayAttentively(game);
    return game.CardAt(0).IsEnded() || game.CardAt(1).IsEnded();
  });
  // Either card may be the first to finish; the Ranking of 3 below also shows that the other one
  // has not claimed as well.
  const int claimed = game.CardAt(0).IsEnded() ? 0 : 1;
  EXPECT_EQ(game.CardAt(claimed).Rank(), 3);
  EXPECT_EQ(game.Ranking(), 3);
  EXPECT_EQ(rivals.calls.size(), static_cast<std::size_t>(game.PushNum()));
}

TEST(BingoGameTest, TheRivalsTakingTheLastPlaceEndTheGameInThatFrame) {
  ScriptedRivals rivals;
  SeededRandom random(7);
  GameSetUp setUp = SetUpOf(FullStage(1), 2, 1);  // 1 % of a few cards: one place
  BingoGame game(setUp, random, &rivals);
  ASSERT_EQ(game.BingoLimitCount(), 1);
  game.BeginPlay();
  game.Frame(kFrame);
  EXPECT_EQ(game.State(), GameState::Play);
  rivals.pendingBingos = 1;
  game.Frame(kFrame);
  EXPECT_EQ(game.State(), GameState::Result);
}

TEST(BingoGameTest, EveryCardWithItsBingoEndsTheGame) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(100), 2), random, nullptr);
  game.BeginPlay();
  RunUntil(game, [&] {
    PlayAttentively(game);
    return game.State() != GameState::Play;
  });
  EXPECT_EQ(game.State(), GameState::Result);
  EXPECT_EQ(game.EndedCards(), 2);
  std::set<std::int32_t> places{game.CardAt(0).Rank(), game.CardAt(1).Rank()};
  EXPECT_EQ(places, (std::set<std::int32_t>{1, 2}));
}

TEST(BingoGameTest, AClaimWithoutALineIsAMissAndLeavesTheCardLive) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.BeginPlay();
  // No ball has been called, so the card has only its free centre and cannot hold a line. The
  // refused claim uses up no place.
  EXPECT_FALSE(game.TapBingo(0));
  const std::vector<GameEvent> events = game.TakeEvents();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].type, GameEventType::BingoMissed);
  EXPECT_FALSE(game.CardAt(0).IsEnded());
  EXPECT_EQ(game.Ranking(), 0);
}

TEST(BingoGameTest, TapsOutsidePlayOnlyToggleMarks) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  EXPECT_EQ(game.TapSquare(0, 0, 0), TapOutcome::Marked);
  EXPECT_EQ(game.CardAt(0).HoleCount(), 0);
}

struct BingoLimitCase {
  std::int32_t percent, playerCards, rivalCards, expected;
};

// The expected values follow percent * cards / 100 in integer division, with a 0 raised to 1. 50 %
// of 7 cards is 350 / 100 = 3, 20 % of 5 is 100 / 100 = 1, and 10 % of 1 is 10 / 100 = 0, which
// becomes 1.
TEST(BingoGameTest, TheBingoLimitIsInWholeNumbersAndAtLeastOne) {
  const BingoLimitCase cases[] = {
      {50, 2, 5, 3},  // 3.5 truncated
      {20, 1, 4, 1},  // exactly one place, however a float would round 20 % of 5
      {10, 1, 0, 1},  // a tenth of a place still leaves one
      {100, 4, 12, 16}, {0, 4, 3, 1},
  };
  for (const BingoLimitCase& c : cases) {
    EXPECT_EQ(BingoLimit(c.percent, c.playerCards, c.rivalCards), c.expected)
        << c.percent << " % of " << c.playerCards << " + " << c.rivalCards;
  }
}

TEST(BingoGameTest, ALowBingoLimitDoesNotEndTheGameBeforeABall) {
  SeededRandom random(7);
  // 10 % of one card truncates to 0 and is raised to 1. A limit of 0 would already be met by the
  // zero places taken at the start.
  BingoGame game(SetUpOf(FullStage(10), 1), random, nullptr);
  game.BeginPlay();
  EXPECT_EQ(CallTimes(game, 1).size(), 1U);
  EXPECT_EQ(game.State(), GameState::Play);
}

TEST(BingoGameTest, TheRetireActsOnlyInPlay) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  EXPECT_FALSE(game.Retire());  // still in set-up
  game.BeginPlay();
  EXPECT_TRUE(game.Retire());
  EXPECT_EQ(game.State(), GameState::Retire);
  EXPECT_FALSE(game.Retire());  // a second press sends nothing more

  BingoGame ended(SetUpOf(FullStage(), 1), random, nullptr);
  ended.BeginPlay();
  CallTimes(ended, 76);
  ASSERT_EQ(ended.State(), GameState::Result);
  EXPECT_FALSE(ended.Retire());  // a finished game cannot also send a retire
  EXPECT_EQ(ended.State(), GameState::Result);
}

TEST(BingoGameTest, AClaimAfterTheEndTakesNoPlace) {
  // The report has gone by then; a late place would make a resent report differ from it.
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.BeginPlay();
  // Daubs the called squares but never claims, so the game runs through all its balls and ends
  // with a full card that has no place. Each tap falls on a called, unmarked square and therefore
  // daubs at once.
  RunUntil(game, [&] {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (game.IsCalled(game.CardAt(0).At(r, c).number) && !game.CardAt(0).At(r, c).hole)
          game.TapSquare(0, r, c);
      }
    }
    return game.State() != GameState::Play;
  });
  ASSERT_TRUE(game.CardAt(0).CanBingo());
  EXPECT_FALSE(game.TapBingo(0));
  EXPECT_EQ(game.CardAt(0).Rank(), 0);
}

TEST(BingoGameTest, ALandingOnADaubedSquareReportsNoSecondMark) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.BeginPlay();
  // -1 stands for no square found yet. The scan has no early exit, so its last match wins; which
  // called square it is does not matter here.
  int row = -1, column = -1;
  RunUntil(game, [&] {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        const Square& square = game.CardAt(0).At(r, c);
        if (!square.hole && game.IsCalled(square.number)) row = r, column = c;
      }
    }
    return row >= 0;
  });
  ASSERT_GE(row, 0);
  ASSERT_EQ(game.TapSquare(0, row, column), TapOutcome::Daubed);
  EXPECT_FALSE(game.LandFree(0, row, column));
  EXPECT_FALSE(game.LandFree(0, 2, 2));
  EXPECT_EQ(game.BuildReport({}, 0).cardDtos->at(0)->marks->size(), 1U);
}

struct FaultCase {
  const char* name;
  void (*spoil)(GameSetUp&);
};

TEST(BingoGameTest, ASetUpThatCannotFillACardIsRefused) {
  const FaultCase cases[] = {
      {"four numbers in a column", [](GameSetUp& s) { s.stage.n_num = 4; }},
      {"a column asking for sixteen", [](GameSetUp& s) { s.stage.g_cpu_add_num = 6; }},
      {"rival-only count below zero", [](GameSetUp& s) { s.stage.o_cpu_add_num = -1; }},
      {"rival cards out of order", [](GameSetUp& s) { s.stage.rivals_card_min = 4; }},
      {"no card", [](GameSetUp& s) { s.cardCount = 0; }},
      {"five cards", [](GameSetUp& s) { s.cardCount = 5; }},
  };
  // A column must supply at least 5 numbers to fill a card and has only 15 to give, so 10 + 6 is
  // too many. The card count may run from one to four.
  EXPECT_FALSE(BingoGame::Fault(SetUpOf(FullStage(), 4)));
  for (const FaultCase& c : cases) {
    GameSetUp setUp = SetUpOf(FullStage(), 2);
    c.spoil(setUp);
    EXPECT_TRUE(BingoGame::Fault(setUp)) << c.name;
  }
}

TEST(BingoGameTest, TheSameSeedDealsTheSameGame) {
  // Two generators with one seed, because a single shared one would have moved on after the first
  // deal. The call order, the rivals' card count and the cards must all follow from the seed
  // alone.
  SeededRandom first(42), second(42);
  BingoGame a(SetUpOf(FullStage(), 3, 4), first, nullptr);
  BingoGame b(SetUpOf(FullStage(), 3, 4), second, nullptr);
  EXPECT_EQ(a.CallOrder(), b.CallOrder());
  EXPECT_EQ(a.RivalCardCount(), b.RivalCardCount());
  for (int card = 0; card < 3; ++card) {
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c)
        EXPECT_EQ(a.CardAt(card).At(r, c).number, b.CardAt(card).At(r, c).number);
    }
  }
}

struct EmphasisCase {
  std::int32_t stageId;
  bool daubAlert;
  bool lightsUp;
};

// The daub-alert highlight comes 4 s after a call, on the first stage or with the boost only,
// and goes out with the daub.
TEST(BingoGameTest, TheDaubAlertLightsACalledSquare4sAfterItsCall) {
  for (const EmphasisCase& c :
       {EmphasisCase{1, false, true}, EmphasisCase{2, true, true}, EmphasisCase{2, false, false}}) {
    // Labels a failure with the stage and the boost: 10 is stage 1 without it, 21 stage 2 with it
    // and 20 stage 2 without it.
    SCOPED_TRACE(c.stageId * 10 + (c.daubAlert ? 1 : 0));
    MstStageDto stage = FullStage();
    stage.stage_id = c.stageId;
    GameSetUp setUp = SetUpOf(stage, 1);
    setUp.daubAlert = c.daubAlert;
    SeededRandom random(7);
    BingoGame game(setUp, random, nullptr);
    game.BeginPlay();
    const Card& card = game.CardAt(0);
    int row = -1;
    int column = -1;
    // Until a call lands on an undaubed square (not the free centre, which keeps its number).
    auto calledOnCard = [&] {
      // The PushNum condition covers the time before the first ball, when RecentCalls()[0] is
      // still 0 and names no ball.
      for (int r = 0; r < Card::kSize && game.PushNum() > 0; ++r) {
        for (int k = 0; k < Card::kSize; ++k) {
          if (card.At(r, k).number == game.RecentCalls()[0] && !card.At(r, k).hole)
            row = r, column = k;
        }
      }
      return row >= 0;
    };
    ASSERT_GE(RunUntil(game, calledOnCard), 0);
    ASSERT_GE(row, 0);
    for (int frame = 0; frame < 234; ++frame) game.Frame(kFrame);  // 3.9 s
    EXPECT_FALSE(card.At(row, column).emphasis);
    for (int frame = 0; frame < 12; ++frame) game.Frame(kFrame);  // 4.1 s
    EXPECT_EQ(card.At(row, column).emphasis, c.lightsUp);
    EXPECT_EQ(game.TapSquare(0, row, column), TapOutcome::Daubed);
    EXPECT_FALSE(card.At(row, column).emphasis);
  }
}

}  // namespace
}  // namespace Orvessa::Game
