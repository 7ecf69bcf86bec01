// What a hostile reply can cost: the decoder's memory budget (one byte on the wire can stand for
// a whole record) and the cut JSON text of log lines. The heap these really take is measured in
// bench/records (ReplyLimitsBench).

#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/home/LoginBonusDto.h"
#include "records/item/ItemConfig.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using wire::Decoder;

constexpr std::uint32_t kTwoMillion = 2'000'000;

TEST(MemoryBudget, ThirtyTwoTimesTheBodyBetweenAFloorAndACeiling) {
  struct Case {
    std::size_t body;
    std::size_t budget;
  };
  const Case cases[] = {
      {1, Decoder::kMinMemoryBudget},
      {32 * 1024, Decoder::kMinMemoryBudget},
      {100'000, 3'200'000},
      {2'000'000, 64'000'000},
      {Decoder::kMaxMemoryBudget / 32, Decoder::kMaxMemoryBudget},
      {16u * 1024 * 1024, Decoder::kMaxMemoryBudget},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decoder::MemoryBudget(c.body), c.budget) << c.body;
  }
  // The ceiling is well below what 32 times the largest reply the client accepts would allow.
  EXPECT_LT(Decoder::kMaxMemoryBudget, 16u * 1024 * 1024 * 32 / 4);
}

TEST(MemoryBudget, TwoMillionEmptyRowsFailCleanlyOnceTheRowsPassTheBudget) {
  const wire::Bytes bytes = Orvessa::fixtures::LoginReplyOfRows(kTwoMillion, 0x90);
  const std::size_t budget = Decoder::MemoryBudget(bytes.size());
  std::string message;
  try {
    wire::Decode<Orvessa::LoginMpo>(bytes);
    FAIL() << "decoded";
  } catch (const wire::DecodeError& error) {
    message = error.what();
  }
  const std::string prefix = "LoginMpo.mstStageDtos[";
  ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
  EXPECT_NE(message.find("]: the records would take more than the " + std::to_string(budget) +
                         " bytes of memory that a body of " + std::to_string(bytes.size()) +
                         " bytes may take"),
            std::string::npos)
      << message;
  // It stopped at the row that crossed the budget: the reply record, the list's storage and the
  // rows before it fit, one more does not.
  const std::size_t stoppedAt = std::stoul(message.substr(prefix.size()));
  const std::size_t before = wire::detail::BuildCost<Orvessa::LoginMpo>() +
                             std::size_t{kTwoMillion} * sizeof(wire::Ptr<Orvessa::MstStageDto>);
  const std::size_t rowCost = wire::detail::BuildCost<Orvessa::MstStageDto>();
  EXPECT_LE(before + stoppedAt * rowCost, budget);
  EXPECT_GT(before + (stoppedAt + 1) * rowCost, budget);
}

TEST(MemoryBudget, TwoMillionNilRowsAndOrdinaryRepliesFitIt) {
  // Nil rows cost only the list's storage: 16 bytes for each byte.
  const auto login =
      wire::Decode<Orvessa::LoginMpo>(Orvessa::fixtures::LoginReplyOfRows(kTwoMillion, 0xc0));
  ASSERT_EQ(login->mstStageDtos->size(), kTwoMillion);
  EXPECT_EQ(login->mstStageDtos->back(), nullptr);
  // A short body may still hold one whole record made by its constructor (the floor).
  const auto reply = wire::Decode<Orvessa::UserDataMpo>(recordtest::FromHex("92c090"));
  ASSERT_NE(reply->userdata, nullptr);
  EXPECT_GT(wire::detail::BuildCost<Orvessa::UserDto>(), 32 * 3u);
}

TEST(MemoryBudget, ARowCostsItsSizeAndWhatItsConstructorPutsOnTheHeap) {
  EXPECT_EQ(wire::detail::BuildCost<Orvessa::MstStageDto>(), sizeof(Orvessa::MstStageDto));
  // An item count per kind made by the constructor; a level's four tiers are kept in place.
  EXPECT_EQ(
      wire::detail::BuildCost<Orvessa::MstLoginBonusDto>(),
      sizeof(Orvessa::MstLoginBonusDto) + Orvessa::ItemConfig::kItemCount * sizeof(std::int32_t));
  EXPECT_EQ(wire::detail::BuildCost<Orvessa::MstLevelDto>(), sizeof(Orvessa::MstLevelDto));
  Orvessa::MessagePackObjectBase text;
  EXPECT_EQ(wire::detail::HeapOf(text.error), 0u);
  text.error = std::string(15, 'x');  // inside the string
  EXPECT_EQ(wire::detail::HeapOf(text.error), 0u);
  text.error = std::string(100, 'x');
  EXPECT_GE(wire::detail::HeapOf(text.error), 101u);
}

TEST(CutJsonText, APrefixOfWholeCharactersThenHowMuchWasLeftOut) {
  Orvessa::MessagePackObjectBase record;
  record.error = "あいう";  // three bytes a character
  const std::string full = wire::ToJsonText(record);
  ASSERT_EQ(full, "{\"error\":\"あいう\"}");  // 10 + 9 + 2 bytes
  struct Case {
    std::size_t limit;
    std::string text;
  };
  const Case cases[] = {
      {wire::JsonWriter::kNoLimit, full},
      {full.size(), full},
      {full.size() - 1, "{\"error\":\"あいう\" ... (1 more bytes)"},
      {12, "{\"error\":\"" + std::string(" ... (11 more bytes)")},  // inside the first character
      {13, "{\"error\":\"あ ... (8 more bytes)"},
      {0, " ... (21 more bytes)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wire::ToJsonText(record, c.limit), c.text) << c.limit;
  }
  EXPECT_EQ(wire::ToJsonText(wire::Ptr<Orvessa::MessagePackObjectBase>(), 4), "null");
  EXPECT_EQ(wire::ToJsonText(wire::Ptr<Orvessa::MessagePackObjectBase>(), 3),
            "nul ... (1 more bytes)");
}

TEST(CutJsonText, ALargeRecordIsCutAtTheLimitAndCountedToItsEnd) {
  const auto login =
      wire::Decode<Orvessa::LoginMpo>(Orvessa::fixtures::LoginReplyOfRows(kTwoMillion, 0xc0));
  const std::string full = wire::ToJsonText(login);
  const std::string cut = wire::ToJsonText(login, 64 * 1024);
  ASSERT_GT(full.size(), 10'000'000u);
  EXPECT_EQ(cut, full.substr(0, 64 * 1024) + " ... (" + std::to_string(full.size() - 64 * 1024) +
                     " more bytes)");
}

}  // namespace
