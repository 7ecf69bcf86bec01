/*
 * Checks the home, news, message, present and incentive records on the points particular to them:
 * which members may be nil, what short and long arrays give, what is masked, and how helper
 * methods compute their results. Most wire tests encode a record, often one from a fixture, edit
 * the bytes at element level, then decode them. Decoding and RequireMembers are separate steps, so
 * a nil can pass the first and still be refused by the second.
 */
#include "records/home/HomeMpo.h"
#include "records/incentive/IncentiveDto.h"
#include "records/message/MessageDto.h"
#include "records/news/NewsDto.h"
#include "records/present/PresentMpo.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"
#include "tests/records/WireEdits.h"

#include <gtest/gtest.h>

#include <map>

namespace Orvessa {
namespace {

using testing::FromHex;
using testing::ToHex;

TEST(HomeMpo, NilMessageAndAdDecodeAsAbsent) {
  fixtures::HomeShape shape;
  shape.withMessage = false;
  shape.withAd = false;
  auto home = fixtures::HomeReply(shape);
  const auto bytes = wire::Encode(home);
  ASSERT_EQ(bytes[0], 0xdc);  // array 16: 23 elements
  // The 16-bit count is big-endian: bytes[1] holds the high byte, 0, and bytes[2] the low byte,
  // 23.
  ASSERT_EQ(bytes[2], 23);
  const auto back = wire::Decode<HomeMpo>(bytes);
  EXPECT_FALSE(back->messageDto);
  EXPECT_FALSE(back->adMpo);
  EXPECT_NO_THROW(wire::RequireMembers(*back));
  // An absent member is written back as nil, not left out, so the keys after it keep their
  // positions.
  EXPECT_EQ(wire::Encode(*back), bytes);
}

TEST(HomeMpo, ShortReplyKeepsDefaultsAndLongReplySkipsTheRest) {
  fixtures::HomeShape shape;
  shape.withMessage = true;
  const auto bytes = wire::Encode(fixtures::HomeReply(shape));
  // The first 19 elements are keys 0 to 18. Members with later keys are not touched by the decoder
  // and keep what the constructor gave them.
  const auto shortened = wire::Decode<HomeMpo>(testing::Truncated(bytes, 19));
  EXPECT_EQ(shortened->free_roulette_limit, 0);
  EXPECT_EQ(shortened->paid_roulette_sell_limit, 0);
  EXPECT_FALSE(shortened->mst_unlimitedItem);
  EXPECT_TRUE(shortened->rouletteDataMpos);
  EXPECT_EQ(shortened->bank_limit, fixtures::kBankLimit);

  // The extra value is a map that holds an array, so the decoder has to step over nested content
  // to skip it.
  const auto longer = wire::Decode<HomeMpo>(
      testing::Extended(bytes, std::map<int, std::vector<int>>{{1, {2, 3}}}, 3));
  EXPECT_EQ(wire::Encode(*longer), bytes);
}

TEST(HomeMpo, EveryMemberButMessageAndAdIsRequired) {
  const auto bytes = wire::Encode(fixtures::HomeReply());
  for (std::size_t key = 1; key <= 22; ++key) {
    // One key is changed at a time in otherwise valid bytes, so the outcome depends on that key
    // alone.
    const auto nilAtKey = testing::Replaced(bytes, key, msgpack::type::nil_t{});
    // Keys 14 to 17, 19 and 20 hold values: nil there fails the decode itself.
    if (key == 14 || key == 15 || key == 16 || key == 17 || key == 19 || key == 20) {
      EXPECT_THROW(wire::Decode<HomeMpo>(nilAtKey), wire::DecodeError) << key;
      continue;
    }
    // For the remaining keys the nil decodes without error. Only RequireMembers then tells the two
    // optional members, keys 4 and 13, from the required ones.
    const auto home = wire::Decode<HomeMpo>(nilAtKey);
    const bool mayBeNil = key == 4 || key == 13;
    if (mayBeNil) {
      EXPECT_NO_THROW(wire::RequireMembers(*home)) << key;
    } else {
      EXPECT_THROW(wire::RequireMembers(*home), wire::MissingMemberError) << key;
    }
  }
}

TEST(HomeMpo, EmptyListsStayEmpty) {
  auto home = fixtures::HomeReply();
  // Clearing leaves the list itself in place, so it travels as an empty array and not as nil, and
  // RequireMembers accepts it.
  home.presentDtos->clear();
  const auto back = wire::Decode<HomeMpo>(wire::Encode(home));
  ASSERT_TRUE(back->presentDtos);
  EXPECT_TRUE(back->presentDtos->empty());
  EXPECT_NO_THROW(wire::RequireMembers(*back));
}

TEST(NewsDto, DetaSetKeepsWholeSecondsOfOneOrMore) {
  const wire::DateTime server(2026, 4, 1, 12, 0, 0, engine::DateTimeKind::Utc);
  struct Case {
    double startAfterSeconds;
    std::int32_t remaining;
  };
  // 61.5 loses its fraction and gives 61, and 1.0 is still stored as 1. Starts 0.9 seconds ahead
  // or 5 seconds in the past leave the field alone, so the 42 set beforehand survives.
  for (const Case c : {Case{61.5, 61}, Case{1.0, 1}, Case{0.9, 42}, Case{-5.0, 42}}) {
    NewsDto news;
    news.maintenance_remaining_time = 42;
    news.DetaSet(9, std::string("タイトル"), std::string("本文"), std::string("Title"),
                 std::string("Body"), std::string("ko"), std::string("ko"), std::string("tw"),
                 std::string("tw"), std::string("cn"), std::string("cn"),
                 std::string("https://example.invalid/a.png"),
                 server.AddSeconds(c.startAfterSeconds), server);
    EXPECT_EQ(news.maintenance_remaining_time, c.remaining) << c.startAfterSeconds;
    EXPECT_EQ(news.news_number, 9);
    EXPECT_EQ(news.title_jp, "タイトル");
    EXPECT_EQ(news.des_en, "Body");
    EXPECT_EQ(news.image_url, "https://example.invalid/a.png");
  }
}

TEST(NewsDto, DetaSetSaturatesAFarMaintenanceStart) {
  NewsDto news;
  // The span between the two times is far more than 2147483647 seconds, which is about 68 years,
  // so the result must be clamped and not wrap round.
  news.DetaSet(1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, wire::DateTime::MaxValue,
               wire::DateTime::MinValue);
  EXPECT_EQ(news.maintenance_remaining_time, std::numeric_limits<std::int32_t>::max());
}

TEST(ReceiptMessageSendDto, WritesNilInItsRetiredFirstElement) {
  ReceiptMessageSendDto receipt;
  receipt.id = 300;
  // 92 is an array of two, c0 the nil, and cd 012c the id: 0x012c is 300, too large for a one-byte
  // form.
  EXPECT_EQ(ToHex(wire::Encode(receipt)), "92c0cd012c");
}

TEST(PresentDto, AlwaysNineElementsAndDebugStaysOff) {
  PresentDto present;
  present.debug = 1;
  present.id = 2;
  const auto bytes = wire::Encode(present);
  EXPECT_EQ(bytes[0], 0x99);
  EXPECT_EQ(wire::DeepCopy(present)->debug, 0);
  // The source holds debug = 1 and the copy 0, yet both give the same bytes, so the value set
  // above does not reach the wire.
  EXPECT_EQ(wire::Encode(*wire::DeepCopy(present)), bytes);
}

TEST(PresentDto, TheAccountIdentifierIsMaskedInTheLog) {
  PresentDto present;
  present.generate_id = std::string(fixtures::kGenerateId);
  EXPECT_EQ(wire::ToJsonText(present).find(fixtures::kGenerateId), std::string::npos);
}

TEST(PresentMpo, ListAndAccountAreRequired) {
  // A newly made PresentMpo has nil members, which is what makes this call throw. An empty list,
  // as below, counts as present.
  EXPECT_THROW(wire::RequireMembers(PresentMpo{}), wire::MissingMemberError);
  const auto reply = fixtures::PresentReply();
  EXPECT_NO_THROW(wire::RequireMembers(reply));
  auto empty = reply;
  empty.presentList->clear();
  EXPECT_NO_THROW(wire::RequireMembers(empty));
}

TEST(IncentiveMpo, ListConstructorKeepsErrorNil) {
  const IncentiveMpo incentives(
      std::vector<wire::Ptr<IncentiveDto>>{std::make_shared<IncentiveDto>()});
  // This constructor takes only the list, so error stays as absent as in a default record.
  EXPECT_FALSE(incentives.error);
  ASSERT_TRUE(incentives.incentiveList);
  EXPECT_EQ(incentives.incentiveList->size(), 1u);
}

}  // namespace
}  // namespace Orvessa
