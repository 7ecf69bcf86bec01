/*
 * Checks ResultDataUtility against a single sample game with two placed cards. Sample builds the
 * report and the reward, and the two tests read from it the sums over the cards, then the rewards
 * by place and in total. Each test builds its own sample, so they share no state.
 */
#include "game/ResultDataUtility.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

// Two cards placed 2 and 1 (slot order kept apart from place order), one slot without a place,
// with the rewards of those places and a bonus piece.
ResultDataUtility Sample() {
  GameDataMpo report;
  report.used_items = std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0};
  std::vector<wire::Ptr<CardDto>> cards;
  // Read together with the marks by slot: slot 0 is second with 12 marks and slot 2 first with 15.
  // The marks total 12 + 9 + 15 + 0 = 36.
  const std::int32_t places[] = {2, 0, 1, 0};
  const std::size_t marks[] = {12, 9, 15, 0};
  for (int slot = 0; slot < 4; ++slot) {
    auto card = std::make_shared<CardDto>();
    card->place = places[slot];
    card->bingo = places[slot] > 0 ? 1 : 0;
    card->marks =
        std::vector<wire::Ptr<BingoMarkDto>>(marks[slot], std::make_shared<BingoMarkDto>());
    cards.push_back(card);
  }
  report.cardDtos = cards;

  auto reward = std::make_shared<ResultRewardDto>();
  reward->get_tickets = wire::OrderedIntMap{{1, 100}, {2, 90}};
  // The exp and coin lists start out absent and must be created before the lambdas below push into
  // them; the collection list further down is pushed to directly.
  reward->getExpDtos.emplace();
  reward->getCoinDtos.emplace();
  auto exp = [&](GetExpDtoType type, std::int32_t id, std::int32_t num) {
    auto row = std::make_shared<MstGetExpDto>();
    row->type = type, row->id = id, row->num = num;
    reward->getExpDtos->push_back(row);
  };
  auto coin = [&](GetCoinDtoType type, std::int32_t id, std::int32_t num) {
    auto row = std::make_shared<GetCoinDto>();
    row->type = type, row->id = id, row->num = num;
    reward->getCoinDtos->push_back(row);
  };
  // Exp totals 72 + 100 + 90 = 262, but place 1 alone must give 100 and not 172.
  exp(GetExpDtoType::Card, 1, 72);  // a Card row whose id is also a place number
  exp(GetExpDtoType::Place, 1, 100);
  exp(GetExpDtoType::Place, 2, 90);
  // The same trap for coins at place 2: 45 for the place, 20 + 45 = 65 for the game.
  coin(GetCoinDtoType::Card, 2, 20);
  coin(GetCoinDtoType::Place, 2, 45);
  auto won = std::make_shared<CollectionRewardDto>();
  won->rank = 1;
  won->collectionRewardDetailDtos->push_back(std::make_shared<CollectionRewardDetailDto>());
  won->collectionRewardDetailDtos->push_back(std::make_shared<CollectionRewardDetailDto>());
  reward->collectionRewardDtos->push_back(won);
  reward->bonusCollectionDto = std::make_shared<CollectionRewardDetailDto>();
  return ResultDataUtility(report, reward);
}

TEST(ResultDataUtilityTest, TheSumsOfTheCards) {
  const ResultDataUtility result = Sample();
  EXPECT_EQ(result.GetMarkNum(), 36);
  EXPECT_EQ(result.GetBingoNum(), 2);
  EXPECT_TRUE(result.IsBingoExist());
  EXPECT_EQ(result.GetTotalUseItem(), 3);
  // The order turns from slot order 2, 1 into place order 1, 2, and the two slots with place 0 are
  // left out.
  const auto sorted = result.GetRankSortedCard();
  ASSERT_EQ(sorted.size(), 2U);
  EXPECT_EQ(sorted[0]->place, 1);
  EXPECT_EQ(sorted[1]->place, 2);
}

TEST(ResultDataUtilityTest, TheRewardsByPlaceAndInAll) {
  const ResultDataUtility result = Sample();
  EXPECT_EQ(result.GetRankExp(1), 100);  // the Place row, not the Card row of id 1
  // No row has place 3, and a missing place reads as 0.
  EXPECT_EQ(result.GetRankExp(3), 0);
  EXPECT_EQ(result.GetTotalExp(), 262);
  EXPECT_EQ(result.GetRankCoin(2), 45);
  EXPECT_EQ(result.GetGamePlayCoin(), 65);
  EXPECT_EQ(result.GetRankTicket(2), 90);
  EXPECT_EQ(result.GetRankTicket(3), 0);
  EXPECT_EQ(result.GetTotalRankTicket(), 190);
  EXPECT_EQ(result.GetRankCollection(1).size(), 2U);
  EXPECT_TRUE(result.GetRankCollection(2).empty());
  // Both pieces were won at place 1; passing true adds the bonus piece, giving 3.
  EXPECT_EQ(result.GetTotalCollectionNum(false), 2);
  EXPECT_EQ(result.GetTotalCollectionNum(true), 3);
}

}  // namespace
}  // namespace Orvessa
