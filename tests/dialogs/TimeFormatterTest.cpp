/*
 * Checks the two text forms of a time span against one table, so every row pins both formats for
 * the same input. The loop traces the span before comparing, which lets a failure name its row.
 */
#include <gtest/gtest.h>

#include "foundation/widgets/TimeFormatter.h"

namespace {

using engine::TimeSpan;
using Orvessa::TimeFormatter;

struct SpanCase {
  TimeSpan span;
  const char* english;
  const char* colon;
};

TEST(TimeFormatterTest, FormatsATableOfSpans) {
  // A span of 25.5 hours drops its 30 minutes in "1d01h" but keeps them in "25:30:00", where hours
  // run past 24. Zero and negative spans give "00h00m", half a second "00m00s".
  const SpanCase cases[] = {
      {TimeSpan::Zero, "00h00m", "00:00:00"},
      {TimeSpan::FromSeconds(-5), "00h00m", "00:00:00"},
      {TimeSpan::FromSeconds(0.5), "00m00s", "00:00:00"},
      {TimeSpan::FromSeconds(59), "00m59s", "00:00:59"},
      {TimeSpan::FromSeconds(7 * 60 + 9), "07m09s", "00:07:09"},
      {TimeSpan::FromHours(1), "01h00m", "01:00:00"},
      {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(7), "05h07m", "05:07:00"},
      {TimeSpan::FromHours(25.5), "1d01h", "25:30:00"},
      {TimeSpan::FromDays(2) + TimeSpan::FromHours(5), "2d05h", "53:00:00"},
      {TimeSpan::FromDays(12), "12d00h", "288:00:00"},
      {TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
           TimeSpan::FromSeconds(4),
       "1d02h", "26:03:04"},
      {TimeSpan::FromHours(100) + TimeSpan::FromSeconds(5), "4d04h", "100:00:05"},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.span.ToString());
    EXPECT_EQ(TimeFormatter::SetEnglishFormat(c.span), c.english);
    EXPECT_EQ(TimeFormatter::SetColonFormat(c.span), c.colon);
  }
}

}  // namespace
