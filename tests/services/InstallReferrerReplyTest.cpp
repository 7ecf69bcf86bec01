/*
 * Checks the parser that splits an install-referrer reply into a referrer and two times in Unix
 * seconds. It takes fields from the right: the last is the install begin, the one before it the
 * click, and what remains, commas included, is the referrer. A time that cannot be read or lies
 * outside the calendar becomes the epoch. Too few fields are an error, while an empty reply gives
 * a result without a referrer.
 */
#include "services/InstallReferrerReply.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

const DateTime kEpoch = DateTime::UnixEpoch;

struct ReplyCase {
  const char* name;
  const char* reply;
  // Set in each row of the table, as an empty string in one of them. A missing referrer comes from
  // the empty reply, which has its own test.
  std::optional<std::string> referrer;
  DateTime click;
  DateTime installBegin;
};

class InstallReferrerReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(InstallReferrerReplyTest, ParsesFromTheRight) {
  const auto& c = GetParam();
  const auto parsed = ParseInstallReferrerReply(c.reply);
  EXPECT_EQ(parsed.referrer, c.referrer);
  EXPECT_EQ(parsed.clickDateTime, c.click);
  EXPECT_EQ(parsed.installBeginDateTime, c.installBegin);
}

// 1700000000 is 2023-11-14 22:13:20, and 123 seconds more give 22:15:23. Year 9999 ends at
// 253402300799 and year 1 begins at -62135596800, so one second beyond either edge falls back to
// the epoch. A field has to be a decimal number to its end: spaces around it, a sign and a
// fraction are accepted, "12abc" and "0x10" are not.
INSTANTIATE_TEST_SUITE_P(
    Replies, InstallReferrerReplyTest,
    ::testing::Values(ReplyCase{"PlainWordZeroTimes", "organic,0,0", "organic", kEpoch, kEpoch},
                      ReplyCase{"StoreReferrer",
                                "utm_source=google-play&utm_medium=organic,1700000000,1700000123",
                                "utm_source=google-play&utm_medium=organic",
                                DateTime(2023, 11, 14, 22, 13, 20),
                                DateTime(2023, 11, 14, 22, 15, 23)},
                      // The referrer may itself contain ",": only the last two fields are times.
                      ReplyCase{"ReferrerWithCommas", "utm_source=a,b,c,1700000000,1700000001",
                                "utm_source=a,b,c", DateTime(2023, 11, 14, 22, 13, 20),
                                DateTime(2023, 11, 14, 22, 13, 21)},
                      ReplyCase{"UnparsableClick", "ref,click,1700000000", "ref", kEpoch,
                                DateTime(2023, 11, 14, 22, 13, 20)},
                      ReplyCase{"FractionsAndPlusSign", ",1.5,+2", "", kEpoch.AddMilliseconds(1500),
                                kEpoch.AddSeconds(2)},
                      ReplyCase{"SpacesAndNegative", "ref, 60 ,-60", "ref", kEpoch.AddSeconds(60),
                                kEpoch.AddSeconds(-60)},
                      // Not finite, or outside the years 1 to 9999: 0.
                      ReplyCase{"NotFinite", "ref,nan,inf", "ref", kEpoch, kEpoch},
                      ReplyCase{"Huge", "ref,1e300,-1e300", "ref", kEpoch, kEpoch},
                      ReplyCase{"JustOutsideYears1To9999", "ref,253402300800,-62135596801", "ref",
                                kEpoch, kEpoch},
                      ReplyCase{"EdgesOfYears1To9999", "ref,253402300799,-62135596800", "ref",
                                DateTime(9999, 12, 31, 23, 59, 59), DateTime::MinValue},
                      ReplyCase{"TrailingJunkAndHex", "ref,12abc,0x10", "ref", kEpoch, kEpoch}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(InstallReferrerReplyParseTest, AnEmptyReplyMeansNoReferrer) {
  EXPECT_EQ(ParseInstallReferrerReply(""), InstallReferrerData{});
  // Not the epoch, which a time of 0 would give, so an empty reply can be told from one such as
  // "organic,0,0".
  EXPECT_EQ(ParseInstallReferrerReply("").clickDateTime, DateTime::MinValue);
}

TEST(InstallReferrerReplyParseTest, FewerThanThreeFieldsFail) {
  // Commas decide, not content: "," has two empty fields and "1700000000," a number and an empty
  // one, so both are one field short.
  for (const char* reply : {"organic", "organic,1700000000", ",", "1700000000,"}) {
    EXPECT_THROW(ParseInstallReferrerReply(reply), InstallReferrerError) << reply;
  }
}

TEST(InstallReferrerReplyParseTest, TimesAreUtc) {
  EXPECT_EQ(ParseInstallReferrerReply("r,1,2").clickDateTime.Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace Orvessa
