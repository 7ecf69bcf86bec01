/*
 * Tests GameData, a static cache of the account record, master lists and limits that is filled
 * from outside and read through lookups. The accessors return references, so a test assigns whole
 * lists through them and then asks the lookup methods. Most lists are optionals of row pointers,
 * which gives three states to cover: absent, empty, and filled with rows that may be null. Later
 * tests check who owns the account record and what Reset clears or keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "foundation/data/GameData.h"
#include "tests/support/FreshGame.h"

namespace {

using Orvessa::GetCoinDto;
using Orvessa::GetCoinDtoType;
using Orvessa::GetExpDtoType;
using Orvessa::MstGetExpDto;
using Orvessa::MstLevelDto;
using Orvessa::MstStageDto;

// The cache outlives any one test, so each test brings in FreshGame and counts on the starting
// state that the first test below checks.
class GameDataTest : public ::testing::Test, private testsupport::FreshGame {};

// Sets just the two fields that the level lookups depend on; the others keep their defaults.
wire::Ptr<MstLevelDto> Level(int32_t level, int32_t expRequired) {
  auto row = std::make_shared<MstLevelDto>();
  row->level = level;
  row->exp_required = expRequired;
  return row;
}

wire::Ptr<MstStageDto> Stage(int32_t stageId, int32_t collectionNum) {
  auto row = std::make_shared<MstStageDto>();
  row->stage_id = stageId;
  row->collection_num = collectionNum;
  return row;
}

// One builder for both kinds of row, which share the fields type, id and num. The caller names the
// row type, and the enum type is deduced from the argument.
template <class R, class Type>
wire::Ptr<R> Gain(Type type, int32_t id, int32_t num) {
  auto row = std::make_shared<R>();
  row->type = type;
  row->id = id;
  row->num = num;
  return row;
}

TEST_F(GameDataTest, TheCacheStartsWithAnEmptyAccountAndEmptyLists) {
  // An assertion and not an expectation, because the next line dereferences the record.
  ASSERT_NE(GameData::UserDto(), nullptr);
  EXPECT_EQ(GameData::UserDto()->free_item_list, std::vector<int32_t>(9, 0));
  // Each entry tests that the list is present before asking whether it is empty, so an absent list
  // counts as a failure and is never dereferenced.
  for (const bool isEmpty :
       {GameData::PurchasedSaleItemDtos() && GameData::PurchasedSaleItemDtos()->empty(),
        GameData::MstStageList() && GameData::MstStageList()->empty(),
        GameData::MstLevelList() && GameData::MstLevelList()->empty(),
        GameData::NewsList() && GameData::NewsList()->empty(),
        GameData::PresentList() && GameData::PresentList()->empty(),
        GameData::NotificationList() && GameData::NotificationList()->empty(),
        GameData::UnlimitedItemList() && GameData::UnlimitedItemList()->empty(),
        GameData::MstGetExpDtoList() && GameData::MstGetExpDtoList()->empty(),
        GameData::MstGetCoinDtoList() && GameData::MstGetCoinDtoList()->empty(),
        GameData::MstCoinExchangeList() && GameData::MstCoinExchangeList()->empty()}) {
    EXPECT_TRUE(isEmpty);
  }
  // These two start absent, which is a different state from the empty lists above.
  EXPECT_FALSE(GameData::MstSaleItemDtoList().has_value());
  EXPECT_FALSE(GameData::MstRouletteDtoList().has_value());
  EXPECT_EQ(GameData::BankLimit(), 0);
  // The smallest date marks a reset time that has not been set.
  EXPECT_EQ(GameData::NextBankResetDateTime(), engine::DateTime::MinValue);
  EXPECT_EQ(GameData::FreeRouletteLimit(), 0);
  EXPECT_EQ(GameData::PaidRouletteSellLimit(), 0);
}

TEST_F(GameDataTest, LevelLookups) {
  GameData::MstLevelList() = std::vector{Level(1, 0), Level(2, 100), Level(3, 250), Level(4, 500)};
  // A level is reached at exactly its required experience and holds until the next row: 249 is
  // still level 2 and 250 is level 3. Anything past the last row stays at level 4, and a negative
  // amount matches no row.
  const struct {
    int32_t exp;
    std::optional<int32_t> level;
  } byExp[] = {{-1, std::nullopt}, {0, 1},   {99, 1},  {100, 2},
               {249, 2},           {250, 3}, {500, 4}, {1'000'000, 4}};
  for (const auto& c : byExp) {
    const auto row = GameData::GetMstLevelByExp(c.exp);
    // A null row becomes an empty optional, so a missing level can be compared like any other
    // result.
    EXPECT_EQ(row ? std::optional(row->level) : std::nullopt, c.level) << "exp " << c.exp;
  }
  EXPECT_EQ(GameData::GetMstLevelByLevel(3)->exp_required, 250);
  // A level beyond the table gives null and not the nearest row.
  EXPECT_EQ(GameData::GetMstLevelByLevel(5), nullptr);
  EXPECT_EQ(GameData::GetMaxLevel(), 4);

  // Below the first row's requirement there is no level.
  GameData::MstLevelList() = std::vector{Level(1, 10), Level(2, 20)};
  EXPECT_EQ(GameData::GetMstLevelByExp(9), nullptr);
  // The last matching row in list order counts, even out of order; nil rows are skipped.
  GameData::MstLevelList() = std::vector{Level(2, 100), Level(1, 0), wire::Ptr<MstLevelDto>{}};
  // 150 satisfies both 100 and 0, so the later row wins and the result is level 1.
  EXPECT_EQ(GameData::GetMstLevelByExp(150)->level, 1);
  // The maximum is the greatest level in the list and not that of the last row, and it passes over
  // the null row too.
  EXPECT_EQ(GameData::GetMaxLevel(), 2);
}

TEST_F(GameDataTest, TheMaxLevelNeedsALevelRow) {
  // Nothing is set up first, so this is the empty list. An absent list throws in the same way, as
  // there is no sensible maximum to return.
  EXPECT_THROW(GameData::GetMaxLevel(), std::out_of_range);
  GameData::MstLevelList() = std::nullopt;
  EXPECT_THROW(GameData::GetMaxLevel(), std::out_of_range);
  // Unlike the maximum, a lookup on an absent list does not throw but returns null.
  EXPECT_EQ(GameData::GetMstLevelByExp(10), nullptr);
}

TEST_F(GameDataTest, TheFirstStageOfAnIdIsFound) {
  // Two rows share id 2; the first one, with 10, has to be returned.
  GameData::MstStageList() = std::vector{Stage(1, 8), Stage(2, 10), Stage(2, 12)};
  EXPECT_EQ(GameData::GetStage(2)->collection_num, 10);
  EXPECT_EQ(GameData::GetStage(3), nullptr);
  GameData::MstStageList() = std::nullopt;
  EXPECT_EQ(GameData::GetStage(1), nullptr);
}

TEST_F(GameDataTest, GainLookups) {
  // The four results each come from one kind of row: space gains from type Card and item gains
  // from type Item, in both cases with id 1 only. Without such a row the gain is 0. In the last
  // case the null row is passed over and the first match gives 3, not 4.
  const struct {
    const char* name;
    std::vector<wire::Ptr<MstGetExpDto>> exp;
    std::vector<wire::Ptr<GetCoinDto>> coin;
    int32_t spaceExp, itemExp, spaceCoin, itemCoin;
  } cases[] = {
      {"nothing", {}, {}, 0, 0, 0, 0},
      {"one of each",
       {Gain<MstGetExpDto>(GetExpDtoType::Card, 1, 5),
        Gain<MstGetExpDto>(GetExpDtoType::Item, 1, 7)},
       {Gain<GetCoinDto>(GetCoinDtoType::Card, 1, 2), Gain<GetCoinDto>(GetCoinDtoType::Item, 1, 9)},
       5,
       7,
       2,
       9},
      {"other sources are not read",
       {Gain<MstGetExpDto>(GetExpDtoType::Card, 2, 50),
        Gain<MstGetExpDto>(GetExpDtoType::Place, 1, 60),
        Gain<MstGetExpDto>(GetExpDtoType::Item, 2, 70),
        Gain<MstGetExpDto>(GetExpDtoType{0}, 1, 80)},
       {Gain<GetCoinDto>(GetCoinDtoType::Card, 2, 50),
        Gain<GetCoinDto>(GetCoinDtoType::Place, 1, 60), Gain<GetCoinDto>(GetCoinDtoType{4}, 1, 80)},
       0,
       0,
       0,
       0},
      {"the first matching row counts",
       {wire::Ptr<MstGetExpDto>{}, Gain<MstGetExpDto>(GetExpDtoType::Card, 1, 3),
        Gain<MstGetExpDto>(GetExpDtoType::Card, 1, 4)},
       {Gain<GetCoinDto>(GetCoinDtoType::Item, 1, 6), Gain<GetCoinDto>(GetCoinDtoType::Item, 1, 8)},
       3,
       0,
       0,
       6},
  };
  for (const auto& c : cases) {
    // Both lists are replaced whole, so no row from the case before can affect this one.
    GameData::MstGetExpDtoList() = c.exp;
    GameData::MstGetCoinDtoList() = c.coin;
    EXPECT_EQ(GameData::SpaceGetExp(), c.spaceExp) << c.name;
    EXPECT_EQ(GameData::ItemGetExp(), c.itemExp) << c.name;
    EXPECT_EQ(GameData::SpaceGetCoin(), c.spaceCoin) << c.name;
    EXPECT_EQ(GameData::ItemGetCoin(), c.itemCoin) << c.name;
  }
  // An absent list gives a gain of 0, just as an empty one does.
  GameData::MstGetExpDtoList() = std::nullopt;
  GameData::MstGetCoinDtoList() = std::nullopt;
  EXPECT_EQ(GameData::SpaceGetExp(), 0);
  EXPECT_EQ(GameData::ItemGetCoin(), 0);
}

TEST_F(GameDataTest, ARepliesAccountRecordIsHeldNotCopied) {
  auto first = std::make_shared<Orvessa::UserDto>();
  first->coin = 10;
  GameData::SetUserDto(first);
  // A second owner of the first record, as a screen would have that keeps the pointer across a
  // reply.
  const auto heldByAScreen = GameData::UserDto();
  auto second = std::make_shared<Orvessa::UserDto>();
  second->coin = 20;
  // Setting swaps the pointer and writes nothing into the old record. Code that needs current
  // values must therefore ask the cache again and not keep its pointer.
  GameData::SetUserDto(second);
  // Compares pointers, so it also proves that the cache holds the very object it was given.
  EXPECT_EQ(GameData::UserDto(), second);
  EXPECT_EQ(heldByAScreen->coin, 10);  // the screen still sees the record it took

  GameData::SetUserDto(nullptr);  // a reply without an account record
  EXPECT_EQ(GameData::UserDto(), second);
}

// Every entry is given a value other than its starting one, so that a cleared entry and a kept one
// can be told apart afterwards.
TEST_F(GameDataTest, ResetEmptiesTheAccountsListsAndKeepsTheRest) {
  auto user = std::make_shared<Orvessa::UserDto>();
  user->coin = 99;
  user->free_item_list = std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9};
  GameData::SetUserDto(user);
  GameData::MstStageList() = std::vector{Stage(1, 8)};
  GameData::MstLevelList() = std::vector{Level(1, 0)};
  // A default row is enough here and below, as only the sizes of these lists are checked.
  GameData::NewsList() = std::vector{std::make_shared<Orvessa::NewsDto>()};
  GameData::PresentList() = std::vector{std::make_shared<Orvessa::PresentDto>()};
  GameData::NotificationList() = std::vector{std::make_shared<Orvessa::MstNotificationDto>()};
  GameData::MstGetExpDtoList() = std::vector{Gain<MstGetExpDto>(GetExpDtoType::Card, 1, 5)};
  GameData::MstGetCoinDtoList() = std::vector{Gain<GetCoinDto>(GetCoinDtoType::Card, 1, 5)};
  GameData::MstCoinExchangeList() = std::vector{std::make_shared<Orvessa::MstCoinExchangeDto>()};
  GameData::MstSaleItemDtoList() = std::vector{std::make_shared<Orvessa::SaleItemDto>()};
  GameData::PurchasedSaleItemDtos() =
      std::vector{std::make_shared<Orvessa::PurchasedSaleItemDto>()};
  GameData::UnlimitedItemList() = std::vector{std::make_shared<Orvessa::UnlimitedItem>()};
  GameData::MstRouletteDtoList() = std::vector{std::make_shared<Orvessa::RouletteDataDto>()};
  GameData::BankLimit() = 1000;
  const engine::DateTime resetTime(2026, 12, 28, engine::DateTimeKind::Utc);
  GameData::NextBankResetDateTime() = resetTime;
  GameData::FreeRouletteLimit() = 1;
  GameData::PaidRouletteSellLimit() = 3;

  GameData::Reset();

  // Reset installs a new record and does not blank the old one, which may still be held elsewhere.
  EXPECT_NE(GameData::UserDto(), user);
  EXPECT_EQ(GameData::UserDto()->coin, 0);
  EXPECT_EQ(GameData::UserDto()->free_item_list, std::vector<int32_t>(9, 0));
  // The new record has both item lists at full length, nine zeros each, so they can be indexed
  // straight away.
  EXPECT_EQ(GameData::UserDto()->paid_item_list, std::vector<int32_t>(9, 0));
  // These lists are read without a check for presence: Reset has to leave them empty but present,
  // including the sale list that was filled above.
  for (const size_t size :
       {GameData::MstStageList()->size(), GameData::MstLevelList()->size(),
        GameData::NewsList()->size(), GameData::PresentList()->size(),
        GameData::NotificationList()->size(), GameData::MstGetExpDtoList()->size(),
        GameData::MstGetCoinDtoList()->size(), GameData::MstCoinExchangeList()->size(),
        GameData::MstSaleItemDtoList()->size()}) {
    EXPECT_EQ(size, 0u);
  }
  // From here on the entries survive Reset: purchases, unlimited items, roulettes, and the bank
  // and roulette limits. A new field in the cache needs a decision as to which group it joins.
  EXPECT_EQ(GameData::PurchasedSaleItemDtos()->size(), 1u);
  EXPECT_EQ(GameData::UnlimitedItemList()->size(), 1u);
  EXPECT_EQ(GameData::MstRouletteDtoList()->size(), 1u);
  EXPECT_EQ(GameData::BankLimit(), 1000);
  EXPECT_EQ(GameData::NextBankResetDateTime(), resetTime);
  EXPECT_EQ(GameData::FreeRouletteLimit(), 1);
  EXPECT_EQ(GameData::PaidRouletteSellLimit(), 3);
}

TEST_F(GameDataTest, ResetBeforeTheHomeDataLeavesTheAbsentSaleListAbsent) {
  GameData::Reset();
  // Reset empties a sale list that is there but does not create one, so absent still differs from
  // empty afterwards.
  EXPECT_FALSE(GameData::MstSaleItemDtoList().has_value());
  EXPECT_TRUE(GameData::MstStageList()->empty());
}

}  // namespace
