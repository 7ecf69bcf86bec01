// What the reply and report records promise beyond the generic codec checks: the shapes the
// game builds, the members callers take for granted, and the formatter table.

#include "records/AllRecords.h"
#include "records/GeneratedResolverGetFormatterHelper.h"
#include "records/wire/Codec.h"
#include "records/wire/Required.h"
#include "tests/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Orvessa {
namespace {

using recordtest::ArrayOf;
using recordtest::Elements;
using recordtest::FromHex;
using recordtest::ToHex;

// The played card is only the first of four list entries: the report writes a row for each slot,
// whatever card_count says, and unplayed slots carry place 0, no marks and bingo 0.
TEST(GameReport, AOneCardGameStillReportsFourCards) {
  GameDataMpo report;
  report.used_items = ItemConfig::ZeroPerItem();
  report.card_count = 1;
  // The list has to hold a value before the loop pushes into it, because the arrow reaches into an
  // existing list and does not create one.
  report.cardDtos = std::vector<wire::Ptr<CardDto>>{};
  for (int slot = 0; slot < 4; ++slot) {
    auto card = std::make_shared<CardDto>();
    // An empty list, not an absent one: it is written as 90, which gives each unplayed slot the
    // bytes 93 00 90 00, where a missing list would be written as nil.
    card->marks = std::vector<wire::Ptr<BingoMarkDto>>{};
    report.cardDtos->push_back(card);
  }
  // The list holds shared pointers, so changing the card through this reference also changes what
  // is encoded below.
  auto& first = *report.cardDtos->front();
  first.place = 1;
  first.bingo = 1;
  // Marks keep their order and duplicates. Exp is written as 1 and Normal as 0, so the three rows
  // become 91 01, 91 01, 91 00 behind the array header 93.
  for (MarkType mark : {MarkType::Exp, MarkType::Exp, MarkType::Normal}) {
    auto dto = std::make_shared<BingoMarkDto>();
    dto->markType = mark;
    first.marks->push_back(dto);
  }
  const auto elements = Elements(wire::Encode(report));
  // Stops the test on a wrong count, since the indexing below has no bounds check.
  ASSERT_EQ(elements.size(), 14u);
  EXPECT_EQ(ToHex(elements[0]), "c0");
  // Four cards: place, marks (Exp, Exp, Normal), bingo; then three unplayed slots.
  EXPECT_EQ(ToHex(elements[4]),
            "94"
            "93"
            "01"
            "93910191019100"
            "01"
            "930090"
            "00"
            "930090"
            "00"
            "930090"
            "00");
}

TEST(AccountReplies, TheDebugBodyWritesFourElements) {
  UserDataMpo body;
  body.userdata = std::make_shared<UserDto>();
  const auto elements = Elements(wire::Encode(body));
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(ToHex(elements[0]), "c0");
  // The nested account has the same bytes as a default account encoded alone. The left side was
  // repacked by msgpack-cxx, so equality also shows that the codec picks the same integer and
  // string forms as that library.
  EXPECT_EQ(ToHex(elements[1]), ToHex(wire::Encode(UserDto{})));
  // A date left at its default is written as a 96-bit timestamp: c7 0c ff is an extension of 12
  // bytes and type -1, then come 4 bytes of nanoseconds (0) and 8 bytes of signed seconds. These
  // are -62135596800, the start of year 1, and the shorter timestamp forms cannot hold negative
  // seconds.
  EXPECT_EQ(ToHex(elements[2]), "c70cff00000000fffffff1886e0900");
  EXPECT_EQ(ToHex(elements[3]), "c0");
}

TEST(AccountReplies, ALoginWithoutAccountOrUpdateDecodes) {
  const auto login = wire::Decode<LoginMpo>(FromHex("93c0c0c0"));
  EXPECT_EQ(login->userDto, nullptr);
  EXPECT_EQ(login->updateDto, nullptr);
  // The bytes are an array of two: c3 is true for force and c0 is nil, which leaves store_ver
  // without a value instead of an empty string.
  const auto update = wire::Decode<AppUpdateDto>(FromHex("92c3c0"));
  EXPECT_TRUE(update->force);
  EXPECT_FALSE(update->store_ver.has_value());
}

// A constructor default survives only when the reply does not carry the element; an explicit nil
// overrides it. Code that reads these arrays must therefore check for a value first.
TEST(ConstructorArrays, NilReplacesTheArrayTheConstructorMade) {
  EXPECT_FALSE(wire::Decode<MstLevelDto>(FromHex("930102c0"))->tier.has_value());
  EXPECT_FALSE(wire::Decode<MstLoginBonusDto>(FromHex("930102c0"))->free_item_list.has_value());
  EXPECT_FALSE(
      wire::Decode<CollectionRewardDto>(FromHex("9201c0"))->collectionRewardDetailDtos.has_value());
  // The header 93 covers 01, 02 and the pair 92 07 08. The last byte, 09, lies behind the record,
  // so it does not end up in ticket.
  const auto level = wire::Decode<MstLevelDto>(FromHex("93010292070809"));
  // The array from the wire replaces the constructor's one completely: two numbers give a length
  // of two, with no padding from the default tiers.
  EXPECT_EQ(std::vector<std::int32_t>(level->tier->begin(), level->tier->end()),
            (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(level->ticket, 0);
}

// Enum members take any number from the wire without a range check, so a switch over them needs a
// branch for unknown values. The number also survives encoding again: 91 07 comes back as 91 07.
TEST(Enumerations, UndeclaredNumbersAreKept) {
  EXPECT_EQ(static_cast<int>(wire::Decode<BingoMarkDto>(FromHex("9107"))->markType), 7);
  EXPECT_EQ(static_cast<int>(wire::Decode<GetCoinDto>(FromHex("93000102"))->type), 0);
  EXPECT_EQ(static_cast<int>(wire::Decode<MstGetExpDto>(FromHex("93040102"))->type), 4);
  EXPECT_EQ(ToHex(wire::Encode(*wire::Decode<BingoMarkDto>(FromHex("9107")))), "9107");
}

// Nil and an empty array stay distinct after decoding: c0 gives a list without a value, 90 gives a
// list that is present and has no rows.
TEST(GeneralSettings, AnEmptyLegalTextListStaysEmpty) {
  const auto general = wire::Decode<GeneralJson>(FromHex("93c0c090"));
  EXPECT_FALSE(general->generalList.has_value());
  ASSERT_TRUE(general->legalTextList.has_value());
  EXPECT_TRUE(general->legalTextList->empty());
}

TEST(RequiredMembers, AMissingMemberIsAnOrdinaryFailedReply) {
  GamePlayHstMpo start;
  EXPECT_EQ(wire::FindMissingMember(start), "userDto");
  // The expected type is DecodeError, which decoding itself also throws, so one handler can deal
  // with a malformed reply and an incomplete one.
  EXPECT_THROW(wire::RequireMembers(start), wire::DecodeError);
  start.userDto = std::make_shared<UserDto>();
  EXPECT_NO_THROW(wire::RequireMembers(start));

  RivalMpo rivals;
  EXPECT_EQ(wire::FindMissingMember(rivals), "raivalList");
  // Presence is what counts, not content: an empty list satisfies the check. The name reported is
  // the member's own spelling, raivalList.
  rivals.raivalList = std::vector<wire::Ptr<RivalDto>>{};
  EXPECT_EQ(wire::FindMissingMember(rivals), std::nullopt);

  // Records without promises pass as they are.
  EXPECT_EQ(wire::FindMissingMember(LoginMpo{}), std::nullopt);
}

// Members are filled in step by step, and each call reports just the first one still missing.
// Inside a nested record the name becomes a dotted path, such as rewardDto.get_tickets.
TEST(RequiredMembers, TheResultReplyIsCheckedIntoItsRewards) {
  GameResultMpo result;
  result.userdata = std::make_shared<UserDto>();
  EXPECT_EQ(wire::FindMissingMember(result), "rewardDto");
  result.rewardDto = std::make_shared<ResultRewardDto>();
  EXPECT_EQ(wire::FindMissingMember(result), "rewardDto.get_tickets");
  result.rewardDto->get_tickets = wire::OrderedIntMap{};
  result.rewardDto->getExpDtos = std::vector<wire::Ptr<MstGetExpDto>>{};
  EXPECT_EQ(wire::FindMissingMember(result), "rewardDto.getCoinDtos");
  result.rewardDto->getCoinDtos = std::vector<wire::Ptr<GetCoinDto>>{};
  EXPECT_EQ(wire::FindMissingMember(result), std::nullopt);  // the constructor's empty piece list
  // This list was never assigned above, yet the check passed, because the constructor supplies it.
  // Removing it makes the same record fail.
  result.rewardDto->collectionRewardDtos.reset();
  try {
    wire::RequireMembers(result);
    FAIL();
  } catch (const wire::MissingMemberError& error) {
    EXPECT_STREQ(error.what(), "GameResultMpo reply lacks rewardDto.collectionRewardDtos");
  }
}

// The index is written out instead of taken from the row's position, because the numbering has
// gaps: 8 is followed by 10, and 16 by 20.
struct TableRow {
  int index;
  const char* wireType;
};

// The formatter table by index, as the server's client defines it (rows of the records that
// this build declares).
constexpr TableRow kTable[] = {
    {0, "BingoMarkDto[]"},
    {1, "CardDto[]"},
    {2, "Dictionary<int, int>"},
    {3, "List<AdDto>"},
    {4, "List<CollectionRewardDetailDto>"},
    {5, "List<CollectionRewardDto>"},
    {6, "List<ExpLevelUpRewardDto>"},
    {7, "List<GeneralDto>"},
    {8, "List<GetCoinDto>"},
    {10, "List<LegalTextDto>"},
    {11, "List<MstCoinExchangeDto>"},
    {12, "List<MstGetExpDto>"},
    {13, "List<MstLevelDto>"},
    {14, "List<MstLoginBonusDto>"},
    {15, "List<MstNotificationDto>"},
    {16, "List<MstStageDto>"},
    {20, "List<PurchasedSaleItemDto>"},
    {21, "List<RivalDto>"},
    {24, "List<UnlimitedItem>"},
    {26, "GetCoinDtoType"},
    {27, "GetExpDtoType"},
    {28, "MarkType"},
    {30, "AdDto"},
    {31, "AdMpo"},
    {32, "AppUpdateDto"},
    {33, "BingoMarkDto"},
    {34, "CardDto"},
    {36, "CollectionDto"},
    {37, "CollectionRewardDetailDto"},
    {38, "CollectionRewardDto"},
    {39, "ExpLevelUpRewardDto"},
    {40, "GameDataMpo"},
    {41, "GamePlayHstMpo"},
    {42, "GameResultMpo"},
    {43, "GeneralDto"},
    {44, "GeneralJson"},
    {45, "GetCoinDto"},
    {49, "ItemDto"},
    {50, "LegalTextDto"},
    {51, "LoginBonusDto"},
    {52, "LoginMpo"},
    {55, "MessagePackObjectBase"},
    {56, "MstCoinExchangeDto"},
    {57, "MstGetExpDto"},
    {58, "MstLevelDto"},
    {59, "MstLoginBonusDto"},
    {60, "MstNotificationDto"},
    {61, "MstStageDto"},
    {67, "PurchasedSaleItemDto"},
    {68, "ResultRewardDto"},
    {69, "ReturnTicketDto"},
    {70, "RivalDto"},
    {71, "RivalMpo"},
    {75, "TakeOverDto"},
    {76, "TakeOverMpo"},
    {77, "UnlimitedItem"},
    {78, "UserDataMpo"},
    {79, "UserDto"},
};

// Goes from the expected rows to the helper: each type name is looked up and its index and kind
// compared. The null check ends the test before the entry is dereferenced.
TEST(FormatterTable, IndicesKindsAndFormattersAsListed) {
  for (const TableRow& row : kTable) {
    const FormatterEntry* entry = GeneratedResolverGetFormatterHelper::GetFormatter(row.wireType);
    ASSERT_NE(entry, nullptr) << row.wireType;
    EXPECT_EQ(entry->index, row.index) << row.wireType;
    EXPECT_EQ(entry->kind, GeneratedResolverGetFormatterHelper::KindOfIndex(row.index))
        << row.wireType;
  }
  // The name must match the registered form exactly. Rows of CardDto are registered as an array,
  // CardDto[], so the list spelling finds nothing.
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter("List<CardDto>"), nullptr);
  // The template overload starts from the C++ type, so these lines check that it arrives at the
  // right entry without a name being passed.
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter<wire::List<AdDto>>()->formatter,
            "ListFormatter<AdDto>");
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter<MarkType>()->formatter,
            "MarkTypeFormatter");
  EXPECT_EQ(GeneratedResolverGetFormatterHelper::GetFormatter<UserDto>()->elementCount, 43);
}

// Goes the other way, over the helper's own entries, so an entry that kTable does not list is
// still checked for a unique index and type name.
TEST(FormatterTable, EveryIndexOnceAndWithinTheTable) {
  std::set<int> indices;
  std::set<std::string> types;
  for (const FormatterEntry& entry : GeneratedResolverGetFormatterHelper::Entries()) {
    // The second member of insert's result is false when the value was already in the set, which
    // turns a duplicate into a failure that prints it.
    EXPECT_TRUE(indices.insert(entry.index).second) << entry.index;
    EXPECT_TRUE(types.insert(entry.wireType).second) << entry.wireType;
    EXPECT_LT(entry.index, GeneratedResolverGetFormatterHelper::Capacity());
    EXPECT_EQ(entry.kind, GeneratedResolverGetFormatterHelper::KindOfIndex(entry.index))
        << entry.wireType;
  }
}

}  // namespace
}  // namespace Orvessa
