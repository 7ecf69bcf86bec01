/*
 * Takes skills from charge to landing. A gauge earns fill from daubs, moves its shown fill up to
 * what was earned update by update, draws a skill, and spends an item when that skill is used.
 * Planning turns a skill into target squares, and landing is a separate, later call that marks a
 * square or changes its kind. Gauge, gacha and planning are tested alone first, then joined
 * through SkillPlay, which also adds to the game's count of used items. The random sources have
 * fixed seeds, so a change in the number or order of draws shifts the results.
 */
#include "game/rules/SkillPlay.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/rules/Gacha.h"
#include "tests/game/rules/RulesFixture.h"

namespace Orvessa::Game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts are stored at the index KindOf gives, the same index the tests read back from HaveItems
// and UsedItems: 4 for Marking_1, 5 for Marking_2. Kinds that are not listed keep the set-up's
// default, and a type listed twice keeps its last count.
SkillGaugeSetUp Owning(std::initializer_list<std::pair<SkillType, int>> items,
                       bool unlimited = false) {
  SkillGaugeSetUp setUp;
  for (const auto& [type, count] : items)
    setUp.haveItems[static_cast<std::size_t>(KindOf(type))] = count;
  setUp.unlimitedItem = unlimited;
  return setUp;
}

// Frames until the gauge is full (or -1 within the budget).
int FramesToFill(SkillGauge& gauge, float delta) {
  // The result counts the update that fills the gauge, so a gauge that is already full gives 1.
  // The budget of 999 updates is about eight times the 121 a full charge takes, so -1 means the
  // fill has stopped rising, not that it is slow.
  for (int frame = 1; frame < 1000; ++frame) {
    // Auto-use stays off here, otherwise the gauge would spend itself in the filling frame and
    // CanUse would never be seen true.
    gauge.UpdateSkillGauge(delta, false, true);
    if (gauge.CanUse()) return frame;
  }
  return -1;
}

TEST(SkillGaugeTest, ThreeDaubsFillTheGaugeInAFixedNumberOfFrames) {
  for (const float delta : {1.0f / 60.0f, 1.0f / 30.0f}) {
    SeededRandom random(1);
    SkillGauge gauge(Owning({{SkillType::Marking_1, 2}}), random);
    // Before the first use the timer holds -1, which differs from the value near 0 it has after a
    // finished cool-down.
    EXPECT_EQ(gauge.CoolTimer(), -1.0f);
    for (int k = 0; k < 3; ++k) gauge.AddSkillGaugeMeter();
    // RatioPlus is what the daubs have earned, at once and before any update: 3 x 0.334 = 1.002,
    // just over a full gauge of 1. Ratio is the shown fill, which only follows in
    // UpdateSkillGauge.
    EXPECT_FLOAT_EQ(gauge.RatioPlus(), 1.002f);
    // The step is per frame: about 2 s at 60 frames a second, 4 s at 30.
    EXPECT_EQ(FramesToFill(gauge, delta), 121) << delta;
    EXPECT_EQ(gauge.Skill(), SkillType::Marking_1);
    EXPECT_EQ(gauge.View(), GaugeView::Charging);
  }
}

TEST(SkillGaugeTest, TwoDaubsNeverFillItAndASkillIsDrawnAtTheFirstMove) {
  SeededRandom random(1);
  SkillGauge gauge(Owning({{SkillType::Get_Coin, 1}}), random);
  gauge.AddSkillGaugeMeter();
  gauge.AddSkillGaugeMeter();
  // Auto-use is on, yet nothing can be used at this fill; the step still reports the skill that
  // was drawn as the gauge began to move.
  const GaugeStep first = gauge.UpdateSkillGauge(kFrame, true, true);
  EXPECT_EQ(first.drawn, SkillType::Get_Coin);
  // Two daubs earn 2 x 0.334 = 0.668, so the shown fill stops there and stays below 1 however many
  // updates follow.
  EXPECT_EQ(FramesToFill(gauge, kFrame), -1);
  EXPECT_FLOAT_EQ(gauge.Ratio(), 0.668f);
}

TEST(SkillGaugeTest, AUseSpendsOneItemAndTheCoolDownEmptiesTheMeterEarningNothing) {
  SeededRandom random(1);
  SkillGauge gauge(Owning({{SkillType::Marking_2, 3}}), random);
  for (int k = 0; k < 3; ++k) gauge.AddSkillGaugeMeter();
  // UseSkill is called on a full gauge, so the test stops here if the gauge did not fill.
  ASSERT_GT(FramesToFill(gauge, kFrame), 0);
  EXPECT_EQ(gauge.UseSkill(true), SkillType::Marking_2);
  EXPECT_EQ(gauge.HaveItems()[5], 2);
  EXPECT_EQ(gauge.UsedItems()[5], 1);
  // The drawn skill is cleared with the use, so the next charge has to draw again.
  EXPECT_EQ(gauge.Skill(), SkillType::None);
  EXPECT_EQ(gauge.CoolTimer(), SkillGauge::kCoolTime);
  EXPECT_EQ(gauge.View(), GaugeView::Cooling);
  EXPECT_FLOAT_EQ(gauge.Fill(), 1.0f);

  float last = gauge.Fill();
  // The budget is 301 frames, five seconds and one frame more. Leaving the loop by the break is
  // the expected way out, and the view check after it fails if the gauge is still cooling.
  for (int frame = 0; frame < 60 * 5 + 1; ++frame) {
    gauge.AddSkillGaugeMeter();  // daubs during the cool-down earn nothing
    gauge.UpdateSkillGauge(kFrame, true, true);
    // Tested before the comparison, so that only frames within the cool-down have to show a
    // falling fill.
    if (gauge.View() != GaugeView::Cooling) break;
    EXPECT_LE(gauge.Fill(), last);
    last = gauge.Fill();
  }
  EXPECT_EQ(gauge.View(), GaugeView::Charging);
  // The timer is counted down in steps of a frame and need not hit 0 exactly, hence the two frames
  // of tolerance.
  EXPECT_NEAR(gauge.CoolTimer(), 0.0f, 2 * kFrame);
  // A daub was offered in each frame of the loop, so an exact 0 shows that none of them was stored
  // up for the next charge.
  EXPECT_EQ(gauge.RatioPlus(), 0.0f);
  gauge.AddSkillGaugeMeter();
  EXPECT_FLOAT_EQ(gauge.RatioPlus(), SkillGauge::kDaubFill);
}

TEST(SkillGaugeTest, AutoUseAndTheHeldGauge) {
  struct Case {
    const char* name;
    bool autoUse;
    bool liveCard;
    // Calls SetSkillAutoUserMode after the gauge has filled, which can use the skill at once
    // without waiting for another update.
    bool switchOnAfterwards;
    // None means the gauge was still full after the charging loop; the item may yet be spent by
    // the switch afterwards.
    SkillType usedInTheFillingFrame;
    int itemsLeft;
  };
  const std::vector<Case> cases = {
      {"auto-use uses the full gauge in the frame it fills", true, true, false,
       SkillType::Marking_1, 0},
      {"without auto-use the full gauge is held", false, true, false, SkillType::None, 1},
      {"switching auto-use on while full uses it", false, true, true, SkillType::None, 0},
      {"no live card: nothing is spent", true, false, true, SkillType::None, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeededRandom random(2);
    SkillGauge gauge(Owning({{SkillType::Marking_1, 1}}), random);
    for (int k = 0; k < 3; ++k) gauge.AddSkillGaugeMeter();
    SkillType used = SkillType::None;
    // Two exits are needed: a use leaves CanUse false because the cool-down starts, while a held
    // gauge never reports a use. The 200 frames leave room over the 121 a charge takes.
    for (int frame = 0; frame < 200 && used == SkillType::None && !gauge.CanUse(); ++frame) {
      used = gauge.UpdateSkillGauge(kFrame, c.autoUse, c.liveCard).used;
    }
    EXPECT_EQ(used, c.usedInTheFillingFrame);
    if (c.usedInTheFillingFrame == SkillType::None) {
      // Held full: more daubs raise what is earned, the shown fill stays at a full gauge.
      gauge.AddSkillGaugeMeter();
      for (int frame = 0; frame < 60; ++frame)
        gauge.UpdateSkillGauge(kFrame, c.autoUse, c.liveCard);
      // In the case without a live card auto-use is already on, so these 60 extra frames also show
      // that a full gauge does not fire with nowhere to land.
      EXPECT_TRUE(gauge.CanUse());
      EXPECT_GE(gauge.Ratio(), 1.0f);
    }
    if (c.switchOnAfterwards) gauge.SetSkillAutoUserMode(true, c.liveCard);
    EXPECT_EQ(gauge.HaveItems()[4], c.itemsLeft);
    // Each case starts with one item, so what is not left must have been counted as used.
    EXPECT_EQ(gauge.UsedItems()[4], 1 - c.itemsLeft);
  }
}

TEST(SkillGaugeTest, TheDrawIsUniformOverOwnedKindsWhateverTheirCounts) {
  SeededRandom random(3);
  SkillGauge gauge(Owning({{SkillType::Get_Coin, 1}, {SkillType::Marking_1, 40}}), random);
  std::map<SkillType, int> drawn;
  for (int k = 0; k < 4000; ++k) ++drawn[gauge.SetNextSkill()];
  ASSERT_EQ(drawn.size(), 2U);
  // Each of the two kinds is expected in half of the 4000 draws. If the counts were weights,
  // Get_Coin would come up about 4000 / 41, or 98 times, far outside the tolerance of 150.
  EXPECT_NEAR(drawn[SkillType::Get_Coin], 2000, 150);
  EXPECT_NEAR(drawn[SkillType::Marking_1], 2000, 150);
}

TEST(SkillGaugeTest, WithoutItemsTheGaugeNeverChargesUnlessTheBoostIsOn) {
  SeededRandom random(4);
  SkillGauge none(Owning({}), random);
  for (int k = 0; k < 3; ++k) none.AddSkillGaugeMeter();
  EXPECT_EQ(FramesToFill(none, kFrame), -1);
  EXPECT_EQ(none.View(), GaugeView::NoItem);
  EXPECT_EQ(none.Skill(), SkillType::None);

  SkillGaugeSetUp boosted = Owning({}, true);
  // Only the last of the four weights is above 0, so the boosted draw can reach just one tier, and
  // 200 draws are enough to see both of its skills.
  boosted.weights = {0, 0, 0, 5};
  SkillGauge gauge(boosted, random);
  for (int k = 0; k < 3; ++k) gauge.AddSkillGaugeMeter();
  EXPECT_EQ(FramesToFill(gauge, kFrame), 121);
  std::set<SkillType> drawn;
  for (int k = 0; k < 200; ++k) drawn.insert(gauge.SetNextSkill());
  EXPECT_EQ(drawn, (std::set<SkillType>{SkillType::BingoAllAtOnce_2, SkillType::Marking_3}));
}

TEST(GachaTest, WeightedDrawsAndTiers) {
  SeededRandom random(5);
  // With no entries there is nothing to draw, and the result is -1 instead of one of the entry
  // values.
  EXPECT_EQ(Gacha::GetGachaResult({}, random), -1);
  for (int k = 0; k < 100; ++k)
    EXPECT_EQ(Gacha::GetGachaResult({{4, 0}, {3, 0}, {2, 0}, {1, 5}}, random), 1);
  const std::map<int, std::set<int>> tiers = {
      {4, {1, 2, 3}}, {3, {4, 5}}, {2, {6, 7}}, {1, {8, 9}}};
  for (const auto& [tier, ids] : tiers) {
    std::set<int> drawn;
    for (int k = 0; k < 200; ++k) drawn.insert(Gacha::GetItemGachaResult(tier, random)->id);
    // Comparing sets checks both ways: no id from another tier turns up, and none of this tier's
    // ids is missing after 200 draws.
    EXPECT_EQ(drawn, ids) << tier;
  }
  EXPECT_FALSE(Gacha::GetItemGachaResult(5, random).has_value());
}

// The random source is declared before the game because members are built in that order and the
// game's constructor is given the source. Google Test builds a new fixture for each test, so marks
// landed in one do not reach the next.
class SkillTargetTest : public ::testing::Test {
protected:
  SeededRandom m_Random{6};
  BingoGame m_Game{testing::SetUpOf(testing::FullStage(), 4), m_Random, nullptr};
};

TEST_F(SkillTargetTest, EachSkillReachesItsCardsWithItsSquaresAndLanding) {
  struct Row {
    SkillType type;
    // Totals over the four cards of the fixture: Marking_2 picks two squares on each, so 4 x 2 =
    // 8.
    int minTargets;
    int maxTargets;
    int cardsReached;  // -1: random draws, any number of different cards
    int perCard;       // squares on each reached card, at most
    SkillLanding landing;
  };
  const std::vector<Row> rows = {
      {SkillType::Get_Exp, 4, 4, 4, 1, SkillLanding::ExpSquare},
      {SkillType::Get_Coin, 4, 4, 4, 1, SkillLanding::CoinSquare},
      {SkillType::RandomMarking_1, 1, 2, -1, 2, SkillLanding::FreeMark},
      {SkillType::RandomMarking_2, 3, 4, -1, 4, SkillLanding::FreeMark},
      {SkillType::Marking_1, 4, 4, 4, 1, SkillLanding::FreeMark},
      {SkillType::Marking_2, 8, 8, 4, 2, SkillLanding::FreeMark},
      {SkillType::BingoAllAtOnce_1, 1, 1, 1, 1, SkillLanding::InstantBingo},
      {SkillType::BingoAllAtOnce_2, 4, 4, 4, 1, SkillLanding::InstantBingo},
      {SkillType::Marking_3, 12, 12, 4, 3, SkillLanding::FreeMark},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    for (int trial = 0; trial < 20; ++trial) {
      // Nothing is landed between trials, so the board stays as dealt and all 20 plans start from
      // the same normal squares.
      const std::vector<SkillTarget> targets = PlanSkill(row.type, m_Game, m_Random);
      EXPECT_GE(static_cast<int>(targets.size()), row.minTargets);
      EXPECT_LE(static_cast<int>(targets.size()), row.maxTargets);
      std::map<int, std::set<std::pair<int, int>>> squares;
      for (const SkillTarget& target : targets) {
        EXPECT_EQ(target.landing, row.landing);
        const Square& square = m_Game.CardAt(target.card).At(target.row, target.column);
        EXPECT_FALSE(square.hole);
        EXPECT_EQ(square.kind, SquareKind::Normal);
        squares[target.card].insert({target.row, target.column});
      }
      if (row.cardsReached >= 0) {
        EXPECT_EQ(static_cast<int>(squares.size()), row.cardsReached);
      }
      std::size_t different = 0;
      for (const auto& [card, picked] : squares) {
        EXPECT_LE(static_cast<int>(picked.size()), row.perCard);
        different += picked.size();
      }
      // The sets drop duplicates, so the sum over the cards falls short of the number of targets
      // if a square was planned twice.
      EXPECT_EQ(different, targets.size());  // no square is picked twice in one use
    }
  }
}

TEST_F(SkillTargetTest, APickStopsWhenTooFewSquaresAreEligible) {
  // This is a copy, so the marks below do not touch the fixture's game.
  Card card = m_Game.CardAt(0);
  // Every square but [4, 4] gets a free mark: only one eligible square is left.
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (r != 4 || c != 4) card.LandFree(r, c);
    }
  }
  EXPECT_EQ(SelectNormalRandomBlock(card, 3, m_Random), (std::vector<SquarePick>{{4, 4}}));
  // The last argument lists squares to pass over; with the only eligible one excluded the pick is
  // empty.
  EXPECT_TRUE(SelectNormalRandomBlock(card, 3, m_Random, {{4, 4}}).empty());
  // A square that already has a special kind is not eligible either, even though it is still
  // undaubed.
  card.LandKind(4, 4, SquareKind::Get_Coin);
  EXPECT_TRUE(SelectNormalRandomBlock(card, 1, m_Random).empty());
}

TEST_F(SkillTargetTest, LandingsMarkTheSquaresAndAnEndedCardIsLeftAlone) {
  const Square& before = m_Game.CardAt(1).At(0, 0);
  ASSERT_FALSE(before.hole);
  EXPECT_TRUE(Land(m_Game, {1, 0, 0, SkillLanding::FreeMark}));
  EXPECT_TRUE(m_Game.CardAt(1).At(0, 0).hole);
  EXPECT_FALSE(Land(m_Game, {1, 0, 0, SkillLanding::FreeMark}));  // daubed meanwhile
  EXPECT_TRUE(Land(m_Game, {1, 0, 1, SkillLanding::ExpSquare}));
  EXPECT_EQ(m_Game.CardAt(1).At(0, 1).kind, SquareKind::Get_Exp);
  EXPECT_TRUE(Land(m_Game, {1, 0, 2, SkillLanding::InstantBingo}));
  EXPECT_EQ(m_Game.CardAt(1).At(0, 2).kind, SquareKind::Bingo);
}

TEST(SkillPlayTest, DaubsChargeAndAUseIsCountedForTheReportAndLands) {
  SeededRandom random(8);
  BingoGame game(testing::SetUpOf(testing::FullStage(), 2), random, nullptr);
  SkillPlay skills(game, Owning({{SkillType::Marking_1, 1}}), random);
  game.BeginPlay();
  std::vector<SkillTarget> landed;
  // The budget is 60 seconds of play. The loop ends with the first skill used, because its targets
  // are what fills the list.
  for (int frame = 0; frame < 60 * 60 && game.State() == GameState::Play && landed.empty();
       ++frame) {
    // Tap every called number on card 0 as it comes.
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (!game.CardAt(0).At(r, c).hole && game.IsCalled(game.CardAt(0).At(r, c).number))
          game.TapSquare(0, r, c);
      }
    }
    game.Frame(kFrame);
    landed = skills.Frame(kFrame, true).targets;
  }
  // Only card 0 was tapped, but the gauge is shared and the skill reaches card 1 as well.
  ASSERT_EQ(landed.size(), 2U);  // Marking_1: one free mark on each live card
  EXPECT_GE(game.TapDaubs(), 3);
  EXPECT_EQ(game.UsedItems()[4], 1);
  EXPECT_EQ(skills.Gauge().HaveItems()[4], 0);
  // SkillPlay's frame only hands out the targets; the squares change when the caller lands them.
  for (const SkillTarget& target : landed) EXPECT_TRUE(skills.Land(target));
  for (const SkillTarget& target : landed)
    EXPECT_TRUE(game.CardAt(target.card).At(target.row, target.column).free);
}

TEST(SkillPlayTest, ANearlyFullCardMakesTheGaugeUnusableForTheRestOfTheGame) {
  SeededRandom random(9);
  BingoGame game(testing::SetUpOf(testing::FullStage(), 1), random, nullptr);
  SkillPlay skills(game, Owning({{SkillType::Get_Exp, 5}}), random);
  // The free centre is a hole from the start, which leaves 24 of the 25 squares. Land returns true
  // only if it marked the square, so the count stays exact.
  int open = 24;
  for (int r = 0; r < 5 && open > 3; ++r) {
    for (int c = 0; c < 5 && open > 3; ++c) {
      if (!game.CardAt(0).At(r, c).hole && skills.Land({0, r, c, SkillLanding::FreeMark})) --open;
    }
  }
  EXPECT_TRUE(skills.Gauge().IsUsable());  // three left
  // The first pass leaves the last three squares of the bottom row open. This one starts from the
  // opposite corner and marks [4, 4], taking the count from three to two, where the gauge gives
  // up.
  for (int r = 4; r >= 0 && open > 2; --r) {
    for (int c = 4; c >= 0 && open > 2; --c) {
      if (!game.CardAt(0).At(r, c).hole && skills.Land({0, r, c, SkillLanding::FreeMark})) --open;
    }
  }
  // No frame has run since the landing, so the landing itself makes the gauge unusable.
  EXPECT_FALSE(skills.Gauge().IsUsable());
  EXPECT_EQ(skills.Gauge().View(), GaugeView::Unusable);
}

TEST(SkillPlayTest, TheTutorialsGaugeChargesWithoutItemsAndMarksItsFixedSquaresForFree) {
  SeededRandom random(10);
  GameSetUp setUp = testing::SetUpOf(testing::FullStage(), 1);
  // The tutorial's card; its skill marks 50, 26 and 8, and 77 is on no card.
  setUp.tutorial = TutorialDeal{{{{5, 10, 15, 8, 2},
                                  {26, 24, 18, 21, 29},
                                  {40, 36, 31, 32, 35},
                                  {55, 49, 56, 50, 52},
                                  {65, 72, 65, 63, 66}}},
                                {5, 24, 2, 66},
                                {50, 26, 77, 8}};
  BingoGame game(setUp, random, nullptr);
  SkillPlay skills(game, Owning({}), random);
  game.BeginPlay();
  EXPECT_EQ(skills.Gauge().View(), GaugeView::Charging);  // no item, and yet it works
  std::vector<SkillTarget> landed;
  // The squares hold 5, 24 and 2, the first three balls of the deal. The inner lists are columns,
  // so 24 is the second entry of the second list, at row 1, column 1. Three daubs are just enough
  // to fill the gauge.
  for (const auto& [row, column] : {std::pair{0, 0}, {1, 1}, {4, 0}}) {
    ASSERT_TRUE(game.PushBall());
    game.TapSquare(0, row, column);
  }
  for (int frame = 0; frame < 200 && landed.empty(); ++frame) {
    const SkillFrame step = skills.Frame(kFrame, true);
    if (step.step.drawn != SkillType::None) {
      EXPECT_EQ(step.step.drawn, SkillType::Marking_3);
    }
    landed = step.targets;
  }
  // The targets keep the order of the skill's list: 50 at row 3, column 3, then 26 at row 0,
  // column 1, then 8 at row 3, column 0. The 77 is dropped without a substitute, which leaves
  // three.
  EXPECT_EQ(landed, (std::vector<SkillTarget>{{0, 3, 3, SkillLanding::FreeMark},
                                              {0, 0, 1, SkillLanding::FreeMark},
                                              {0, 3, 0, SkillLanding::FreeMark}}));
  EXPECT_EQ(game.UsedItems(), (std::array<std::int32_t, kSkillCount>{}));
  EXPECT_EQ(skills.Gauge().HaveItems(), (std::array<std::int32_t, kSkillCount>{}));
}

}  // namespace
}  // namespace Orvessa::Game
