#include <gtest/gtest.h>

#include "game/rules/AttentivePlayer.h"
#include "game/rules/BingoGame.h"
#include "game/rules/ItemSpending.h"
#include "records/wire/Codec.h"
#include "tests/game/rules/RulesFixture.h"

namespace Orvessa::Game {
namespace {

using testing::FullStage;
using testing::RunUntil;
using testing::ScriptedRivals;
using testing::SetUpOf;

// The script: two cards against two rivals on seed 7. Card 1 gets two exp squares and one coin
// square, a rival bingo comes in at the tenth ball, the player daubs both cards as their numbers
// come but claims only card 1, and card 0 then waits ten seconds more without a daub.
GameDataMpo ScriptedReport() {
  ScriptedRivals rivals;
  SeededRandom random(7);
  GameSetUp setUp = SetUpOf(FullStage(40), 2, 2);
  setUp.daubAlert = true;
  BingoGame game(setUp, random, &rivals);
  game.LandKind(1, 0, 0, SquareKind::Get_Exp);
  game.LandKind(1, 4, 4, SquareKind::Get_Exp);
  game.LandKind(1, 1, 3, SquareKind::Get_Coin);
  game.BeginPlay();
  RunUntil(game, [&] {
    if (game.PushNum() == 10 && rivals.calls.size() == 10) {
      rivals.pendingBingos = 1;
      rivals.calls.push_back(0);  // only once
    }
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        for (int card = 0; card < 2; ++card) {
          const Square& square = game.CardAt(card).At(r, c);
          if (!square.hole && game.IsCalled(square.number)) game.TapSquare(card, r, c);
        }
      }
    }
    if (game.CardAt(1).CanBingo()) game.TapBingo(1);
    return game.State() != GameState::Play || game.CardAt(1).IsEnded();
  });
  // Card 0 plays on a little longer without claiming.
  for (int frame = 0; frame < 600 && game.State() == GameState::Play; ++frame)
    game.Frame(1.0f / 60.0f);
  return game.BuildReport({"secret-id", "1.2.3", 17, 4242}, 0);
}

TEST(ReportTest, TheReportOfAScriptedGame) {
  const GameDataMpo report = ScriptedReport();
  // marks: card 1's daubed exp and coin squares first, in grid order, then Normal ones.
  // Card 1 claimed place 2 (a rival took place 1) after 8 daubs: both exp squares were daubed,
  // the coin square's number had not been called yet. Card 0 daubed 7 and claimed nothing; the
  // account id never shows in the clear.
  EXPECT_EQ(
      wire::ToJsonText(report),
      R"json({"error":null,"generate_id":"***","used_items":[0,0,0,0,0,0,0,0,0],"card_count":2,"cardDtos":[{"place":0,"marks":[{"markType":0},{"markType":0},{"markType":0},{"markType":0},{"markType":0},{"markType":0},{"markType":0}],"bingo":0},{"place":2,"marks":[{"markType":1},{"markType":1},{"markType":0},{"markType":0},{"markType":0},{"markType":0},{"markType":0},{"markType":0}],"bingo":1},{"place":0,"marks":[],"bingo":0},{"place":0,"marks":[],"bingo":0}],"app_ver":"1.2.3","total_time":66,"current_total_bingo":17,"history_id":4242,"tutorial":0,"retry":0,"daub_alert":1,"unlimited_bingo_cion":0,"unlimited_item_grade":0})json");
}

TEST(ReportTest, PlayTimeIsReportedInWholeSecondsAndUnplayedSlotsAreEmpty) {
  SeededRandom random(7);
  BingoGame game(SetUpOf(FullStage(), 1), random, nullptr);
  game.BeginPlay();
  for (int frame = 0; frame < 1239; ++frame) game.Frame(0.1f);  // 123.9 s
  const GameDataMpo report = game.BuildReport({}, 1);
  EXPECT_EQ(report.total_time, 123);
  EXPECT_EQ(report.retry, 1);
  ASSERT_EQ(report.cardDtos->size(), 4U);
  for (int slot = 1; slot < 4; ++slot) {
    EXPECT_TRUE(report.cardDtos->at(slot)->marks->empty());
    EXPECT_EQ(report.cardDtos->at(slot)->place, 0);
  }
}

struct SpendCase {
  std::int32_t free, paid, used, freeAfter, paidAfter;
};

TEST(ReportTest, UsedItemsComeOffTheFreeCountFirstAndThePaidNeverGoesNegative) {
  const SpendCase cases[] = {
      {1, 5, 3, 0, 3},
      {4, 5, 3, 1, 5},
      {0, 1, 3, 0, 0},  // more used than held: the paid count stops at 0
      {2, 2, 0, 2, 2},
  };
  for (const SpendCase& c : cases) {
    UserDto account;
    (*account.free_item_list)[4] = c.free;
    (*account.paid_item_list)[4] = c.paid;
    std::vector<std::int32_t> used(9, 0);
    used[4] = c.used;
    SpendUsedItems(account, used);
    EXPECT_EQ((*account.free_item_list)[4], c.freeAfter)
        << c.free << "/" << c.paid << " less " << c.used;
    EXPECT_EQ((*account.paid_item_list)[4], c.paidAfter)
        << c.free << "/" << c.paid << " less " << c.used;
  }
}

}  // namespace
}  // namespace Orvessa::Game
