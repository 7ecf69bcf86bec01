/*
 * Compares the formatter table with a copy written out by hand, since a type's index is part of
 * what is checked and not just its presence. ExpectedTable builds the rows in index order, and the
 * tests walk them beside the real entries, looking each one up by position, by index and by type
 * name. The edges are covered too: unknown names and indexes outside the table.
 */
#include "records/GeneratedResolverGetFormatterHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Orvessa {
namespace {

using wire::FormatterKind;

// `elementCount` stays 0 for arrays, maps, lists and enumerations, and is compared for records
// alone.
struct Row {
  int index;
  std::string wireType;
  FormatterKind kind;
  int elementCount;  // records only
};

// The formatter table as the server's client has it: every wire type with its index, the kind
// of formatter the index stands for, and for records the length of their array.
std::vector<Row> ExpectedTable() {
  std::vector<Row> rows = {
      {0, "BingoMarkDto[]", FormatterKind::RecordArray, 0},
      {1, "CardDto[]", FormatterKind::RecordArray, 0},
      {2, "Dictionary<int, int>", FormatterKind::Map, 0},
  };
  // These take the indexes 3 to 25 in the order written. The order isn't strictly alphabetical, as
  // the last name shows, so sorting it would shift the indexes.
  const char* lists[] = {"AdDto",
                         "CollectionRewardDetailDto",
                         "CollectionRewardDto",
                         "ExpLevelUpRewardDto",
                         "GeneralDto",
                         "GetCoinDto",
                         "IncentiveDto",
                         "LegalTextDto",
                         "MstCoinExchangeDto",
                         "MstGetExpDto",
                         "MstLevelDto",
                         "MstLoginBonusDto",
                         "MstNotificationDto",
                         "MstStageDto",
                         "NewsDto",
                         "PresentDto",
                         "ProductDto",
                         "PurchasedSaleItemDto",
                         "RivalDto",
                         "RouletteDataDto",
                         "SaleItemDto",
                         "UnlimitedItem",
                         "PurchaseSubscriptionUserStatusMpo"};
  // Counts on through the lists, the enumerations and the records, so a row added or removed in
  // one group moves every row after it.
  int index = 3;
  for (const char* element : lists)
    rows.push_back({index++, std::string("List<") + element + ">", FormatterKind::RecordList, 0});
  for (const char* enumeration :
       {"GetCoinDtoType", "GetExpDtoType", "MarkType", "UserAssetsType"}) {
    // The enumerations have the indexes 26 to 29 and go by their bare names, without a wrapper
    // such as "List<...>".
    rows.push_back({index++, enumeration, FormatterKind::Enumeration, 0});
  }
  // Records fill the indexes 30 to 83, each with the length of its array. UserDto, the fiftieth,
  // has index 79 and 43 elements. A member added to a record changes its number here, and
  // ReceiptMessageSendDto and the purchase statuses stand outside alphabetical order, so the
  // sequence has to be kept as it is.
  const std::pair<const char*, int> records[] = {
      {"AdDto", 3},
      {"AdMpo", 2},
      {"AppUpdateDto", 2},
      {"BingoMarkDto", 1},
      {"CardDto", 3},
      {"CoinExchangeMpo", 3},
      {"CollectionDto", 2},
      {"CollectionRewardDetailDto", 7},
      {"CollectionRewardDto", 2},
      {"ExpLevelUpRewardDto", 3},
      {"GameDataMpo", 14},
      {"GamePlayHstMpo", 3},
      {"GameResultMpo", 6},
      {"GeneralDto", 15},
      {"GeneralJson", 3},
      {"GetCoinDto", 3},
      {"HomeMpo", 23},
      {"IncentiveDto", 18},
      {"IncentiveMpo", 2},
      {"ItemDto", 2},
      {"LegalTextDto", 5},
      {"LoginBonusDto", 4},
      {"LoginMpo", 8},
      {"MessageDto", 3},
      {"ReceiptMessageSendDto", 2},
      {"MessagePackObjectBase", 1},
      {"MstCoinExchangeDto", 8},
      {"MstGetExpDto", 3},
      {"MstLevelDto", 7},
      {"MstLoginBonusDto", 3},
      {"MstNotificationDto", 7},
      {"MstStageDto", 17},
      {"NewsDto", 7},
      {"PresentDto", 9},
      {"PresentMpo", 3},
      {"ProductDto", 14},
      {"ProductsMpo", 2},
      {"PurchasedSaleItemDto", 2},
      {"ResultRewardDto", 9},
      {"ReturnTicketDto", 2},
      {"RivalDto", 2},
      {"RivalMpo", 2},
      {"RouletteDataDto", 6},
      {"RouletteMpo", 3},
      {"SaleItemDto", 17},
      {"TakeOverDto", 5},
      {"TakeOverMpo", 6},
      {"UnlimitedItem", 5},
      {"UserDataMpo", 4},
      {"UserDto", 43},
      {"ApplyPurchaseProductStatusMpo", 11},
      {"PurchaseProductStatusMpo", 9},
      {"PurchaseSubscriptionUserStatusesMpo", 1},
      {"PurchaseSubscriptionUserStatusMpo", 6},
  };
  for (const auto& [name, count] : records)
    rows.push_back({index++, name, FormatterKind::Record, count});
  return rows;
}

TEST(FormatterTable, HoldsEveryEntryWithItsIndexKindAndLength) {
  const auto expected = ExpectedTable();
  // 3 fixed rows, 23 lists, 4 enumerations and 54 records. This guards the handwritten list itself
  // against a row lost in editing.
  ASSERT_EQ(expected.size(), 84u);
  const auto entries = GeneratedResolverGetFormatterHelper::Entries();
  // An ASSERT, because the loop reads `entries[i]` for every expected row and would run past the
  // end of a shorter table.
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Row& row = expected[i];
    // Adds the type's name to any failure in this pass of the loop.
    SCOPED_TRACE(row.wireType);
    EXPECT_EQ(entries[i].index, row.index);
    EXPECT_EQ(entries[i].wireType, row.wireType);
    EXPECT_EQ(entries[i].kind, row.kind);
    // The kind is asked for by index as well, so the two ways to learn it can't disagree.
    EXPECT_EQ(GeneratedResolverGetFormatterHelper::KindOfIndex(row.index), row.kind);
    if (row.kind == FormatterKind::Record) {
      EXPECT_EQ(entries[i].elementCount, row.elementCount);
      // A record's formatter is named after its type, so "AdDto" gives "AdDtoFormatter". Names for
      // the other kinds aren't checked.
      EXPECT_EQ(entries[i].formatter, row.wireType + "Formatter");
    }
    // Looking the name up must lead back to the same index; a duplicate name would find only one
    // of its rows.
    const FormatterEntry* found = GeneratedResolverGetFormatterHelper::GetFormatter(row.wireType);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->index, row.index);
  }
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter("NewsCheckDto"), nullptr);
  // ItemDto has a record row but no list row. A list isn't derived from its element, so the lookup
  // gives null.
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter("List<ItemDto>"), nullptr);
}

TEST(FormatterTable, ItsCapacityIsItsSizeAndAnIndexBeyondHasNoKind) {
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::Capacity(),
            static_cast<int>(ExpectedTable().size()));
  // Valid indexes run from 0 to 83. Both neighbours, -1 and 84, must throw, unlike an unknown
  // name, which only gives null.
  EXPECT_THROW(GeneratedResolverGetFormatterHelper::KindOfIndex(-1), std::out_of_range);
  EXPECT_THROW(GeneratedResolverGetFormatterHelper::KindOfIndex(
                   GeneratedResolverGetFormatterHelper::Capacity()),
               std::out_of_range);
}

}  // namespace
}  // namespace Orvessa
