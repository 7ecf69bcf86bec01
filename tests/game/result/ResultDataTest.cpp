/*
 * Checks the sums and per-place look-ups that ResultDataUtility derives from a game report and its
 * rewards. The helpers build a report from slots and a reward from typed rows, and ThreePlaceGame
 * joins them into the sample that most tests here read. Its rows are deliberately out of place
 * order and share ids across kinds, so a look-up by position or by id alone gives a wrong number.
 * The last test covers absent lists and an absent reward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/ResultDataUtility.h"

namespace resulttest {
namespace {

using namespace Orvessa;

// One card slot of a report: its place, its number of marks, whether it has its bingo.
struct Slot {
  // 0 means the slot has no bingo; ReportOf derives the card's bingo count from this.
  std::int32_t place = 0;
  int marks = 0;
};

GameDataMpo ReportOf(const std::vector<Slot>& slots, std::vector<std::int32_t> usedItems) {
  GameDataMpo report;
  report.used_items = std::move(usedItems);
  std::vector<wire::Ptr<CardDto>> cards;
  for (const Slot& slot : slots) {
    auto card = std::make_shared<CardDto>();
    card->place = slot.place;
    card->bingo = slot.place > 0 ? 1 : 0;
    // The vector repeats one shared mark object, which is enough because the sums look at the
    // number of marks and not at their content.
    card->marks = std::vector<wire::Ptr<BingoMarkDto>>(static_cast<std::size_t>(slot.marks),
                                                       std::make_shared<BingoMarkDto>());
    cards.push_back(card);
  }
  report.cardDtos = cards;
  return report;
}

// Serves both exp and coin rows, as the two types have the same three fields; Kind is the matching
// enum.
template <class Row, class Kind>
wire::Ptr<Row> Gain(Kind type, std::int32_t id, std::int32_t num) {
  auto row = std::make_shared<Row>();
  row->type = type;
  row->id = id;
  row->num = num;
  return row;
}

// The pieces are blank, since these tests count them and do not read them.
wire::Ptr<CollectionRewardDto> PiecesAt(std::int32_t rank, int pieces) {
  auto won = std::make_shared<CollectionRewardDto>();
  won->rank = rank;
  for (int k = 0; k < pieces; ++k)
    won->collectionRewardDetailDtos->push_back(std::make_shared<CollectionRewardDetailDto>());
  return won;
}

// Slot 0 third, slot 2 first, slot 1 without a bingo; the rewards of a three-place game with a
// bonus piece.
ResultDataUtility ThreePlaceGame(bool withBonus) {
  // Over all kinds, exp comes to 40 + 30 + 10 + 5 = 85 and coins to 7 + 11 + 20 + 50 = 88. Place 2
  // is left out of every list, which gives the other tests a place without rewards.
  auto reward = std::make_shared<ResultRewardDto>();
  reward->get_tickets = wire::OrderedIntMap{{1, 100}, {3, 80}};
  reward->getExpDtos =
      std::vector<wire::Ptr<MstGetExpDto>>{Gain<MstGetExpDto>(GetExpDtoType::Card, 1, 40),
                                           Gain<MstGetExpDto>(GetExpDtoType::Place, 1, 30),
                                           Gain<MstGetExpDto>(GetExpDtoType::Place, 3, 10),
                                           Gain<MstGetExpDto>(GetExpDtoType::Item, 3, 5)};
  reward->getCoinDtos = std::vector<wire::Ptr<GetCoinDto>>{
      Gain<GetCoinDto>(GetCoinDtoType::Card, 3, 7), Gain<GetCoinDto>(GetCoinDtoType::Item, 1, 11),
      Gain<GetCoinDto>(GetCoinDtoType::Place, 3, 20),
      Gain<GetCoinDto>(GetCoinDtoType::Place, 1, 50)};
  reward->collectionRewardDtos =
      std::vector<wire::Ptr<CollectionRewardDto>>{PiecesAt(3, 1), PiecesAt(1, 2)};
  if (withBonus) reward->bonusCollectionDto = std::make_shared<CollectionRewardDetailDto>();
  // The marks sum to 12 + 9 + 14 + 0 = 35, including slot 1, which has no bingo, and the used
  // items to 1 + 2 + 3 = 6.
  return ResultDataUtility(
      ReportOf({{3, 12}, {0, 9}, {1, 14}, {0, 0}}, {1, 0, 2, 0, 0, 0, 0, 0, 3}), reward);
}

TEST(ResultDataTest, SumsOverTheCardsAndTheRewards) {
  const ResultDataUtility result = ThreePlaceGame(true);
  EXPECT_EQ(result.GetMarkNum(), 35);
  EXPECT_EQ(result.GetBingoNum(), 2);
  EXPECT_EQ(result.GetTotalUseItem(), 6);
  EXPECT_TRUE(result.IsBingoExist());
  EXPECT_EQ(result.GetGamePlayCoin(), 88);  // every kind counts
  EXPECT_EQ(result.GetTotalExp(), 85);
  EXPECT_EQ(result.GetTotalRankTicket(), 180);
  // The pieces are 1 + 2 = 3; the flag adds the bonus piece when there is one, so without a bonus
  // it changes nothing.
  EXPECT_EQ(result.GetTotalCollectionNum(true), 4);
  EXPECT_EQ(result.GetTotalCollectionNum(false), 3);
  EXPECT_EQ(ThreePlaceGame(false).GetTotalCollectionNum(true), 3);

  const auto sorted = result.GetRankSortedCard();
  // Slots without a place are dropped from the sorted list, leaving two of the four cards.
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0]->place, 1);
  EXPECT_EQ(sorted[0]->marks->size(), 14u);  // slot 2's card
  EXPECT_EQ(sorted[1]->place, 3);
}

TEST(ResultDataTest, PerPlaceSumsTakeOnlyRowsOfKindPlace) {
  const ResultDataUtility result = ThreePlaceGame(true);
  struct Case {
    std::int32_t rank, coin, exp, ticket;
    std::size_t pieces;
  };
  // Place 3 has a coin row of kind Card and an exp row of kind Item with id 3, place 1 an exp row
  // of kind Card with id 1: none of them counts.
  const std::vector<Case> cases = {{1, 50, 30, 100, 2}, {3, 20, 10, 80, 1}, {2, 0, 0, 0, 0}};
  // Place 2 expects zeros and an empty list, so an unknown place is a normal input and not an
  // error.
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.rank));
    EXPECT_EQ(result.GetRankCoin(c.rank), c.coin);
    EXPECT_EQ(result.GetRankExp(c.rank), c.exp);
    EXPECT_EQ(result.GetRankTicket(c.rank), c.ticket);
    EXPECT_EQ(result.GetRankCollection(c.rank).size(), c.pieces);
  }
}

TEST(ResultDataTest, APlaceWithoutBingoCoinsIsLoggedAndCountsNothing) {
  // The capture has to exist before the look-ups, and it counts from its own start.
  engine::LogCapture log;
  const ResultDataUtility result = ThreePlaceGame(true);
  EXPECT_EQ(result.GetRankTicket(2), 0);
  EXPECT_EQ(log.Count("順位によるチケット獲得がない"), 1u);
  EXPECT_EQ(result.GetRankTicket(1), 100);
  // Still one: a place that has its entry adds no message, so the count above came from place 2.
  EXPECT_EQ(log.Count("順位によるチケット獲得がない"), 1u);
}

TEST(ResultDataTest, AGameWithoutBingoAndMissingListsReadsAsEmpty) {
  auto reward = std::make_shared<ResultRewardDto>();
  reward->collectionRewardDtos.reset();  // nil lists and map, as a sparse reply decodes
  // Marks count even when no card has a bingo, so the 3 marks of slot 0 remain while everything
  // that comes from rewards is zero.
  const ResultDataUtility result(ReportOf({{0, 3}, {0, 0}, {0, 0}, {0, 0}}, {}), reward);
  EXPECT_FALSE(result.IsBingoExist());
  EXPECT_TRUE(result.GetRankSortedCard().empty());
  EXPECT_EQ(result.GetMarkNum(), 3);
  EXPECT_EQ(result.GetTotalUseItem(), 0);
  EXPECT_EQ(result.GetGamePlayCoin(), 0);
  EXPECT_EQ(result.GetTotalExp(), 0);
  EXPECT_EQ(result.GetTotalRankTicket(), 0);
  EXPECT_EQ(result.GetTotalCollectionNum(true), 0);
  EXPECT_TRUE(result.GetRankCollection(1).empty());

  // A default report and a null reward must be accepted too; the sums over the cards then find no
  // cards.
  const ResultDataUtility noReward(GameDataMpo{}, nullptr);
  EXPECT_EQ(noReward.GetMarkNum(), 0);
  EXPECT_EQ(noReward.GetBingoNum(), 0);
}

}  // namespace
}  // namespace resulttest
