/*
 * Checks that the canned server replies are consistent enough to stand for real ones. The helpers
 * state rules for stages, levels and the account, and the home, login and register replies are all
 * run through them. Further tests compare replies with the tables or reports they were built from,
 * and encode, decode and encode again to prove that nothing is lost on the wire. An ASSERT inside
 * a helper ends only that helper, so the calling test goes on to its next check.
 */
#include "records/shop/ProductId.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"

#include <gtest/gtest.h>

#include <set>

namespace Orvessa {
namespace {

// What the client takes for granted of the master data, checked on one list of stages.
void ExpectPlayableStages(const wire::List<MstStageDto>& stages) {
  ASSERT_TRUE(stages);
  for (std::size_t i = 0; i < stages->size(); ++i) {
    const MstStageDto& stage = *(*stages)[i];
    // Ids run from 1 without gaps, so stage n is found at index n - 1.
    EXPECT_EQ(stage.stage_id, static_cast<std::int32_t>(i) + 1);
    const std::pair<std::int32_t, std::int32_t> columns[] = {{stage.b_num, stage.b_cpu_add_num},
                                                             {stage.i_num, stage.i_cpu_add_num},
                                                             {stage.n_num, stage.n_cpu_add_num},
                                                             {stage.g_num, stage.g_cpu_add_num},
                                                             {stage.o_num, stage.o_cpu_add_num}};
    // Each column needs at least 5 in its pool and at most 15 together with the extra: a pool of
    // 12 leaves room for an extra of 3 at most.
    for (const auto& [pool, extra] : columns) {
      EXPECT_GE(pool, 5) << "stage " << stage.stage_id;
      EXPECT_GE(extra, 0) << "stage " << stage.stage_id;
      EXPECT_LE(pool + extra, 15) << "stage " << stage.stage_id;
    }
    EXPECT_GT(stage.collection_num, 0);
    EXPECT_GT(stage.price, 0);
    EXPECT_GT(stage.bingo_limit_percent, 0);
    EXPECT_LE(stage.bingo_limit_percent, 100);
    EXPECT_GE(stage.rivals_card_min, 1);
    // With a minimum of at least 1, this makes the range of card counts non-empty.
    EXPECT_LE(stage.rivals_card_min, stage.rivals_card_max);
  }
}

// Levels are numbered from 1 without gaps, start at 0 experience and rise strictly, so an amount
// of experience can't belong to two levels.
void ExpectLevelsInOrder(const wire::List<MstLevelDto>& levels) {
  ASSERT_TRUE(levels);
  ASSERT_FALSE(levels->empty());
  EXPECT_EQ(levels->front()->exp_required, 0);
  for (std::size_t i = 0; i < levels->size(); ++i) {
    EXPECT_EQ((*levels)[i]->level, static_cast<std::int32_t>(i) + 1);
    if (i > 0) {
      EXPECT_GT((*levels)[i]->exp_required, (*levels)[i - 1]->exp_required);
    }
  }
}

// The account's level and the one above it, and its stage, are in the tables.
void ExpectAccountInTables(const UserDto& user, const wire::List<MstStageDto>& stages,
                           const wire::List<MstLevelDto>& levels) {
  // Checked before the cast below, where a negative stage would turn into a huge unsigned number.
  ASSERT_GE(user.current_stage, 1);
  EXPECT_LE(static_cast<std::size_t>(user.current_stage), stages->size());
  // Strictly less, because the row above the account's level is read too: level 3 uses indexes 2
  // and 3 and so needs four rows. An account at the top level would fail here.
  ASSERT_LT(static_cast<std::size_t>(user.level), levels->size());
  const auto& own = (*levels)[static_cast<std::size_t>(user.level) - 1];
  const auto& next = (*levels)[static_cast<std::size_t>(user.level)];
  // The account's experience lies from its own level's threshold up to, but not including, the
  // next one's.
  EXPECT_GE(user.current_exp, own->exp_required);
  EXPECT_LT(user.current_exp, next->exp_required);
  EXPECT_EQ(user.paid_item_list->size(), ItemConfig::kItemCount);
  EXPECT_EQ(user.free_item_list->size(), ItemConfig::kItemCount);
  EXPECT_NO_THROW(user.GetCollectionList());
}

TEST(Fixtures, HomeReplyKeepsTheMasterDataInvariants) {
  // The same rules must hold for the default reply and for the large one used to measure size.
  for (const fixtures::HomeShape& shape : {fixtures::HomeShape{}, fixtures::LargeHomeShape()}) {
    const HomeMpo home = fixtures::HomeReply(shape);
    EXPECT_NO_THROW(wire::RequireMembers(home));
    ExpectPlayableStages(home.mstStageDtos);
    ExpectLevelsInOrder(home.mst_level);
    ExpectAccountInTables(*home.userDto, home.mstStageDtos, home.mst_level);

    const auto& bonus = *home.loginBonusDto;
    ASSERT_EQ(bonus.mstBonusList->size(), 7u);
    EXPECT_GE(bonus.bonusIndex, 0);
    // The index counts from 0, so 6 is the last of the seven days.
    EXPECT_LT(bonus.bonusIndex, 7);
    for (const auto& day : *bonus.mstBonusList)
      EXPECT_EQ(day->free_item_list->size(), ItemConfig::kItemCount);

    // A prize with `paid` equal to 1 belongs to the paid wheel and any other value to the free
    // one; neither wheel may be empty.
    int freeWheel = 0, paidWheel = 0;
    for (const auto& prize : *home.rouletteDataMpos)
      (prize->paid == 1 ? paidWheel : freeWheel) += 1;
    EXPECT_GT(freeWheel, 0);
    EXPECT_GT(paidWheel, 0);
    ASSERT_FALSE(home.mst_unlimitedItem->empty());
    ASSERT_FALSE(home.mst_coinExchangeDtos->empty());
    for (const auto& sale : *home.saleDtos) {
      EXPECT_TRUE(ProductIdExtensions::TryToProductIdEnum(*sale->product_id)) << *sale->product_id;
    }
    // The realistic reply is what the server sends: it decodes back to the same bytes.
    const auto bytes = wire::Encode(home);
    // The bytes are compared, not the objects, so a member lost or changed in decoding shows up
    // when the reply is encoded again.
    EXPECT_EQ(wire::Encode(*wire::Decode<HomeMpo>(bytes)), bytes);
  }
}

TEST(Fixtures, LargeHomeReplyIsAFewHundredKilobytes) {
  // The bounds are wide on purpose of size alone: they catch a large shape that shrinks to an
  // ordinary reply or grows out of proportion.
  const auto bytes = wire::Encode(fixtures::HomeReply(fixtures::LargeHomeShape()));
  EXPECT_GT(bytes.size(), 200'000u);
  EXPECT_LT(bytes.size(), 800'000u);
}

TEST(Fixtures, EveryStoreProductHasOneOfferableRow) {
  const ProductsMpo products = fixtures::ProductsReply();
  EXPECT_NO_THROW(wire::RequireMembers(products));
  std::set<ProductId> seen;
  for (const auto& product : *products.ProductInfoes) {
    EXPECT_TRUE(product->IsOfferable());
    seen.insert(ProductIdExtensions::ToProductIdEnum(*product->product_id));
  }
  // The set holds distinct products, so reaching kCount means that every product the enum knows
  // has a row in the reply.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(ProductIdExtensions::kCount));
}

TEST(Fixtures, LoginAndRegisterRepliesCarryTheMasterLists) {
  for (const LoginMpo& login : {fixtures::LoginReply(), fixtures::RegisterReply()}) {
    ASSERT_TRUE(login.userDto);
    ExpectPlayableStages(login.mstStageDtos);
    ExpectLevelsInOrder(login.mst_level);
    ExpectAccountInTables(*login.userDto, login.mstStageDtos, login.mst_level);
    // MinValue would mean that the server time was left unset.
    EXPECT_NE(login.now_datetime, wire::DateTime::MinValue);
  }
  EXPECT_EQ(fixtures::RegisterReply().userDto->level, 1);
}

TEST(Fixtures, GameResultRewardsMatchTheReport) {
  // Three values give four cards, and the last card has no marks, so the report also covers a card
  // on which nothing was marked.
  const auto report = fixtures::GameReport({1, 0, 4}, 77);
  ASSERT_EQ(report.cardDtos->size(), 4u);
  EXPECT_TRUE((*report.cardDtos)[3]->marks->empty());
  const auto result = fixtures::GameResultReply(report);
  EXPECT_NO_THROW(wire::RequireMembers(result));
  const ResultRewardDto& reward = *result.rewardDto;
  // Of the reported 1, 0 and 4, the zero earns no ticket. The two others account for the two
  // collection rewards here and for the rise of `total_bingo` by 2 below.
  EXPECT_TRUE(reward.get_tickets->Contains(1));
  EXPECT_TRUE(reward.get_tickets->Contains(4));
  EXPECT_FALSE(reward.get_tickets->Contains(0));
  ASSERT_EQ(reward.collectionRewardDtos->size(), 2u);
  std::int32_t exp = 0;
  // The experience rows are summed because the account must rise by exactly their total.
  for (const auto& row : *reward.getExpDtos) exp += row->num;
  const auto before = fixtures::Account();
  EXPECT_EQ(result.userdata->current_exp, before->current_exp + exp);
  EXPECT_EQ(result.userdata->total_bingo, before->total_bingo + 2);
  // The level may go up with the new experience but must not drop.
  EXPECT_GE(result.userdata->level, before->level);
  // Round trip of the report as the client sends it.
  EXPECT_EQ(wire::Encode(*wire::Decode<GameDataMpo>(wire::Encode(report))), wire::Encode(report));
}

TEST(Fixtures, SmallRepliesPassTheirRequiredChecks) {
  EXPECT_NO_THROW(wire::RequireMembers(fixtures::RouletteReply(9)));
  EXPECT_NO_THROW(wire::RequireMembers(fixtures::CoinExchangeReply(2)));
  EXPECT_NO_THROW(wire::RequireMembers(fixtures::PresentReply()));
  EXPECT_NO_THROW(wire::RequireMembers(fixtures::GameStartReply(5, 2)));
  EXPECT_NO_THROW(wire::RequireMembers(fixtures::RivalReply(3)));
  // A roulette id without a prize is refused with an exception instead of giving an empty reply.
  EXPECT_THROW(fixtures::RouletteReply(99), std::invalid_argument);
  const auto exchange = fixtures::CoinExchangeReply(2);
  std::int32_t gained = 0;
  // The items given, added up over all kinds, must equal the volume of the chosen exchange; id 2
  // is the row at index 1.
  for (const std::int32_t count : *exchange.total_get_item) gained += count;
  EXPECT_EQ(gained, (*fixtures::CoinExchanges())[1]->volume);
  const auto purchase = fixtures::ApplyPurchaseReply(ProductId::Item_2);
  EXPECT_TRUE(purchase.IsProcessPurchaseResult());
  EXPECT_EQ(purchase.GetProductId(), "com.quenvale.orvessa.item_2");
  // Item_2 is read from the sixth product row, so this check depends on the order of
  // fixtures::Products().
  EXPECT_EQ(purchase.GainedItems()[0], (*fixtures::Products())[5]->volume);
}

}  // namespace
}  // namespace Orvessa
