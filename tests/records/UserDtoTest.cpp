/*
 * Pins down the item table and the values UserDto derives from its members: the stage pieces
 * parsed from text, ticket and item totals, boosts that end at a set time, the deep copy and the
 * encoded form. Each test builds its own records, so no state passes between them and their order
 * is free. A default UserDto is the usual starting point, with nine zeros in both the free and the
 * paid item array.
 */
#include "records/account/UserDto.h"
#include "records/item/ItemConfig.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvessa {
namespace {

using Ints = std::vector<std::int32_t>;

TEST(ItemConfigTable, NineItemsInIdOrderWithTheirTiers) {
  const auto& items = ItemConfig::ItemList();
  ASSERT_EQ(items.size(), ItemConfig::kItemCount);
  const int tiers[] = {4, 4, 4, 3, 3, 2, 2, 1, 1};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Ids start at 1 while the arrays passed to UserDto are indexed from 0, so index 0 stands for
    // item 1.
    EXPECT_EQ(items[i].id, static_cast<int>(i) + 1);
    EXPECT_EQ(items[i].tier, tiers[i]);
    EXPECT_EQ(items[i].name, "item_" + std::to_string(i + 1));
  }
  EXPECT_EQ(items[0].comment, "経験値獲得");
  EXPECT_EQ(items[8].comment, "マーキングLv3");
}

TEST(UserDtoCollection, PiecesOfTheCurrentStage) {
  struct Case {
    const char* text;
    Ints pieces;
  };
  // Order and duplicates are kept, and a part may have spaces around it or a leading plus sign: "
  // 7 _+8" gives 7 and 8.
  const Case cases[] = {
      {"", {}},        {"3", {3}},   {"1_2_5", {1, 2, 5}}, {"2_2", {2, 2}},
      {"5_1", {5, 1}}, {"-1", {-1}}, {" 7 _+8", {7, 8}},   {"2147483647", {2147483647}}};
  for (const Case& c : cases) {
    UserDto user;
    user.current_collection = c.text;
    EXPECT_EQ(user.GetCollectionList(), c.pieces) << c.text;
  }
  EXPECT_TRUE(UserDto{}.GetCollectionList().empty());
}

TEST(UserDtoCollection, APartThatIsNotADecimalInt32Raises) {
  // An entirely empty text means no pieces, but an empty part beside a separator is an error, as
  // in "1_". 2147483648 is one more than an int32 can hold.
  for (const char* text : {"1_", "_1", "1__2", "a", "1.5", "2147483648", "+-1", "0x1", "_"}) {
    UserDto user;
    user.current_collection = text;
    EXPECT_THROW(user.GetCollectionList(), std::invalid_argument) << text;
  }
}

TEST(UserDtoTotals, TicketsAndItemsAddInSixtyFourBitsAndSaturate) {
  UserDto user;
  user.ticket = 5;
  user.free_ticket = 3;
  EXPECT_EQ(user.GetTotalTicket(), 8);
  // free_ticket is still 3, so the true sum is 2147483650, which is capped at 2147483647 instead
  // of wrapping to a negative number.
  user.ticket = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(user.GetTotalTicket(), std::numeric_limits<std::int32_t>::max());

  // Index 0 gives 1 + 10 = 11. The last pair adds 90 to the int32 maximum, so only that entry
  // saturates.
  user.paid_item_list = Ints{1, 2, 3, 4, 5, 6, 7, 8, std::numeric_limits<std::int32_t>::max()};
  user.free_item_list = Ints{10, 20, 30, 40, 50, 60, 70, 80, 90};
  EXPECT_EQ(user.GetTotalItem(0), 11);
  EXPECT_EQ(user.GetTotalItems(),
            (Ints{11, 22, 33, 44, 55, 66, 77, 88, std::numeric_limits<std::int32_t>::max()}));
}

TEST(UserDtoTotals, TotalItemsFollowTheFreeArray) {
  UserDto user;
  user.free_item_list = Ints{};
  user.paid_item_list.reset();  // not read when there is nothing to add
  EXPECT_TRUE(user.GetTotalItems().empty());

  // The free array still has its nine default entries, so the sum needs a paid entry at index 1
  // and finds none.
  UserDto shortPaid;
  shortPaid.paid_item_list = Ints{1};
  EXPECT_THROW(shortPaid.GetTotalItems(), std::out_of_range);
}

TEST(UserDtoItems, OutOfRangeOrMissingArraysRaiseAndChangeNothing) {
  UserDto user;
  EXPECT_THROW(user.GetTotalItem(9), std::out_of_range);
  EXPECT_THROW(user.GetTotalItem(-1), std::out_of_range);
  EXPECT_THROW(user.AddItem(9, 1, true), std::out_of_range);
  // The flag true selects the free array, which is now missing. The total needs both arrays, so it
  // raises even though the paid one is intact.
  user.free_item_list.reset();
  EXPECT_THROW(user.AddItem(0, 1, true), std::out_of_range);
  EXPECT_THROW(user.GetTotalItem(0), std::out_of_range);
  EXPECT_EQ(*user.paid_item_list, Ints(9, 0));
}

TEST(UserDtoItems, AddItemsNeedsOneEntryPerItemKind) {
  UserDto user;
  // A list of the wrong length is ignored without an error, whereas a missing list raises, as the
  // nullopt call below shows.
  user.AddItems(Ints(8, 1), true);
  user.AddItems(Ints(10, 1), true);
  EXPECT_EQ(*user.free_item_list, Ints(9, 0));
  user.AddItems(Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}, true);
  EXPECT_EQ(*user.free_item_list, (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(*user.paid_item_list, Ints(9, 0));
  user.AddItems(Ints(9, 2), false);
  EXPECT_EQ(*user.paid_item_list, Ints(9, 2));
  EXPECT_THROW(user.AddItems(std::nullopt, false), std::out_of_range);

  // Nine amounts meet a stock of two entries. The first two would fit, so the unchanged zeros show
  // that nothing is written before the failure.
  UserDto shortStock;
  shortStock.paid_item_list = Ints{0, 0};
  EXPECT_THROW(shortStock.AddItems(Ints(9, 1), false), std::out_of_range);
  EXPECT_EQ(*shortStock.paid_item_list, (Ints{0, 0}));
}

TEST(UserDtoBoosts, OnUntilAndIncludingTheEndTime) {
  const wire::DateTime now = *wire::DateTime::FromUnixTime(1'700'000'000);
  UserDto user;
  // The default end times already lie before now, so a new record has no boost running.
  EXPECT_FALSE(user.IsUltimitedTicketOn(now));
  EXPECT_FALSE(user.IsUltimitedItemOn(now));
  EXPECT_FALSE(user.IsDaubAlertOn(now));
  user.unlimited_ticket_end_datetime = now;
  user.unlimited_item_end_datetime = now;
  user.daub_end_datetime = now.AddSeconds(-1);
  EXPECT_TRUE(user.IsUltimitedTicketOn(now));
  EXPECT_TRUE(user.IsUltimitedItemOn(now));
  EXPECT_FALSE(user.IsDaubAlertOn(now));
}

TEST(UserDtoCopy, DeepCopyDropsOffWireMembersAndSharesNothing) {
  UserDto user;
  // id and last_bank_reset_datetime are the members the copy loses: they come back as 0 and
  // MinValue, not as the values set here.
  user.id = 7;
  user.last_bank_reset_datetime = *wire::DateTime::FromUnixTime(1'000);
  user.free_item_list = Ints{1, 2};
  user.paid_item_list.reset();
  user.insert_datetime = wire::DateTime(2024, 5, 1, 12, 0, 0, engine::DateTimeKind::Utc);

  const wire::Ptr<UserDto> copy = user.CreateDeepCopiedUserDto();
  EXPECT_EQ(copy->id, 0);
  EXPECT_EQ(copy->last_bank_reset_datetime, wire::DateTime::MinValue);
  EXPECT_EQ(copy->free_item_list, (Ints{1, 2}));
  EXPECT_FALSE(copy->paid_item_list.has_value());
  EXPECT_EQ(copy->insert_datetime, user.insert_datetime);
  EXPECT_EQ(copy->insert_datetime.Kind(), engine::DateTimeKind::Utc);
  // Writing through the copy would show up in the original if the two shared one array.
  copy->free_item_list->at(0) = 99;
  EXPECT_EQ(user.free_item_list->at(0), 1);
}

TEST(UserDtoWire, RetiredElement28ReadsAsNil) {
  auto elements = recordtest::Elements(wire::Encode(UserDto{}));
  EXPECT_EQ(elements.size(), 43u);
  EXPECT_EQ(recordtest::ToHex(elements[28]), "c0");
  // A value other than nil in this place has to be skipped whole. If it were not, the elements
  // after it would be read from the wrong position and the record would no longer equal a default
  // one.
  elements[28] = recordtest::FromHex("93a178cd0100c3");
  const auto user = wire::Decode<UserDto>(recordtest::ArrayOf(elements));
  EXPECT_TRUE(wire::WireEqual(*user, UserDto{}));
}

TEST(UserDtoWire, TheLoginCredentialIsMaskedInJson) {
  UserDto user;
  user.generate_id = "d1c3-secret";
  user.public_id = "P-100";
  const std::string text = wire::ToJsonText(user);
  // Searching the whole text also catches the credential if it leaked under some other key.
  EXPECT_EQ(text.find("d1c3-secret"), std::string::npos);
  EXPECT_NE(text.find("\"generate_id\":\"***\""), std::string::npos);
  EXPECT_NE(text.find("\"public_id\":\"P-100\""), std::string::npos);
  // The wire still carries it.
  EXPECT_EQ(*wire::Decode<UserDto>(wire::Encode(user))->generate_id, "d1c3-secret");
}

}  // namespace
}  // namespace Orvessa
