/*
 * Checks a calendar type that counts ticks of 100 nanoseconds from the start of year 1 to the end
 * of year 9999. Fields, ticks, Unix time and text are compared with fixed values and converted
 * back, so that an error in one direction is not hidden by the same error in the other. Two ways
 * of handling bad input are kept apart: constructors and arithmetic clamp to the range, while the
 * Try and From functions return no value. Equality looks at ticks only, so the kind is checked
 * separately wherever it matters. The zone tests change the TZ variable of the process and put it
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/time/DateTime.h"

namespace engine {
namespace {

// The extreme 64-bit values are passed in below to show that out-of-range input is caught and does
// not wrap around.
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();

// The calendar must agree with itself at every edge the wire and the screens meet: the ends of
// the range, the Unix epoch and the tick just before it, leap days and century rules.
struct CivilCase {
  int year, month, day, hour, minute, second, millisecond;
  // TryCreate takes nothing finer than a millisecond, so the rest is added with AddTicks.
  // 23:59:59.999 plus 9,999 ticks is the last tick of a day, as one millisecond has 10,000.
  std::int64_t extraTicks;  // below one millisecond
  std::int64_t ticks;
  DayOfWeek dayOfWeek;
  int dayOfYear;
};

// The day of the year shows the leap rules: 29 February 2000 is 31 + 29 = 60, and 1 March 2100 is
// 31 + 28 + 1 = 60 because 2100 has no leap day. The last day of 2024 is 366, that of year 1 is
// 365.
constexpr CivilCase kCivilCases[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
    {1, 12, 31, 0, 0, 0, 0, 0, 364 * TimeSpan::TicksPerDay, DayOfWeek::Monday, 365},
    {1969, 12, 31, 23, 59, 59, 999, 9'999, DateTime::UnixEpochTicks - 1, DayOfWeek::Wednesday, 365},
    {1970, 1, 1, 0, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday, 1},
    {2000, 2, 29, 12, 0, 0, 0, 0, 630'874'224'000'000'000, DayOfWeek::Tuesday, 60},
    {2000, 12, 12, 0, 0, 0, 0, 0, 631'121'760'000'000'000, DayOfWeek::Tuesday, 347},
    {2024, 12, 31, 0, 0, 0, 0, 0, 638'712'000'000'000'000, DayOfWeek::Tuesday, 366},
    {2100, 3, 1, 0, 0, 0, 0, 0, 662'431'392'000'000'000, DayOfWeek::Monday, 60},
    {9999, 12, 31, 23, 59, 59, 999, 9'999, DateTime::MaxTicks, DayOfWeek::Friday, 365},
};

TEST(DateTimeCivil, FieldsAndTicksRoundTrip) {
  for (const auto& c : kCivilCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    const auto created =
        DateTime::TryCreate(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->AddTicks(c.extraTicks).Ticks(), c.ticks);

    // Built from the expected ticks and not from `created`, so the reading of fields is tested
    // apart from their writing.
    const DateTime fromTicks(c.ticks);
    EXPECT_EQ(fromTicks.Year(), c.year);
    EXPECT_EQ(fromTicks.Month(), c.month);
    EXPECT_EQ(fromTicks.Day(), c.day);
    EXPECT_EQ(fromTicks.Hour(), c.hour);
    EXPECT_EQ(fromTicks.Minute(), c.minute);
    EXPECT_EQ(fromTicks.Second(), c.second);
    EXPECT_EQ(fromTicks.Millisecond(), c.millisecond);
    EXPECT_EQ(fromTicks.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(fromTicks.DayOfYear(), c.dayOfYear);
    EXPECT_EQ(fromTicks.Date(), DateTime(c.year, c.month, c.day));
    // The time of day must be exactly what is left after the date, down to the single tick.
    EXPECT_EQ(fromTicks.TimeOfDay(), TimeSpan(c.ticks - fromTicks.Date().Ticks()));
  }
}

TEST(DateTimeCivil, EveryDayOfTheRangeRoundTrips) {
  // Walks all 3,652,059 days once: fields -> ticks -> fields, and consecutive days are
  // consecutive dates.
  int year = 1, month = 1, day = 1;
  // The division gives the index of the last day, 3,652,058; adding 1 turns it into the number of
  // days.
  for (std::int64_t days = 0; days < DateTime::MaxTicks / TimeSpan::TicksPerDay + 1; ++days) {
    const DateTime date(days * TimeSpan::TicksPerDay);
    // ASSERT stops at the first wrong day, where EXPECT could print millions of failures.
    ASSERT_EQ(date.Year(), year) << days;
    ASSERT_EQ(date.Month(), month) << days;
    ASSERT_EQ(date.Day(), day) << days;
    ASSERT_EQ(DateTime(year, month, day).Ticks(), date.Ticks()) << days;
    // The expected date is counted in plain integers, with only the month's length taken from
    // DateTime. The length is asked for before the month moves on.
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // The counter has stepped past 31 December 9999, which proves that the walk reached the last
  // day. DateTime itself cannot hold this year.
  EXPECT_EQ(year, 10000);
}

TEST(DateTimeCivil, LeapYearsAndMonthLengths) {
  // 2000 is divisible by 400 and so a leap year, while 1900 is divisible only by 100 and is not.
  // 2100 below follows 1900, with 28 days in February.
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
  // A month outside 1 to 12 has length 0, so no day can be valid in it.
  EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeCivil, TryCreateRefusesFieldsOutOfRange) {
  struct Fields {
    int year, month, day, hour, minute, second, millisecond;
  };
  // Each row breaks one field and leaves the others valid, so every check is met alone. 29
  // February 2023 and 31 April 2024 are refused only because the day is compared with the length
  // of its own month.
  constexpr Fields kInvalid[] = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},   {2023, 0, 1, 0, 0, 0, 0},
      {2023, 13, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},   {2024, 4, 31, 0, 0, 0, 0},
      {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0},
      {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0},
  };
  for (const auto& f : kInvalid) {
    EXPECT_FALSE(
        DateTime::TryCreate(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond))
        << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
        << f.second << "." << f.millisecond;
  }
  // The highest valid value of each time field on a leap day, so the refusals above are not simply
  // too strict.
  EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTimeCivil, FieldConstructorClampsEachField) {
  // The day is clamped after year and month are known: 30 becomes 28 and does not run over into
  // March.
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(0, 0, 0), DateTime::MinValue);
  // Every field stops at its own maximum and carries nothing over: hour 25 becomes 23, minute 61
  // becomes 59 and 1200 milliseconds become 999. The result is still 9,999 ticks short of
  // MaxValue.
  EXPECT_EQ(DateTime(12000, 14, 40, 25, 61, 61, 1200), DateTime(9999, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(DateTime(-5), DateTime::MinValue);
  EXPECT_EQ(DateTime(kMaxInt64), DateTime::MaxValue);
  // FromTicks refuses the values that the tick constructor clamps, so a caller can choose to
  // notice bad input.
  EXPECT_FALSE(DateTime::FromTicks(-1));
  EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1));
  EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
}

TEST(DateTimeCivil, UsableInConstantExpressions) {
  // These checks run while compiling, so a function that stops being constexpr breaks the build
  // and not the test run.
  constexpr DateTime kLeft(2000, 12, 12);
  static_assert(kLeft.Year() == 2000 && kLeft.Month() == 12 && kLeft.Day() == 12);
  // January has 31 days and February 2024 has 29, so the day is clamped in constant expressions
  // too.
  static_assert(DateTime(2024, 1, 31).AddMonths(1) == DateTime(2024, 2, 29));
  static_assert(DateTime::MaxValue - DateTime::MinValue == TimeSpan(DateTime::MaxTicks));
  static_assert(DateTime::FromUnixTime(0)->Ticks() == DateTime::UnixEpochTicks);
  SUCCEED();
}

TEST(DateTimeCompare, ByTicksWhateverTheKind) {
  const DateTime utc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
  const DateTime local(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);
  // Both read 10:00 and compare equal although they may be different instants. Convert to one kind
  // before comparing real moments.
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, local.AddTicks(1));
  EXPECT_GE(utc, local);
  EXPECT_EQ(local.WithKind(DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
  // WithKind changes only the label; ToLocalTime and ToUniversalTime are the ones that move the
  // clock.
  EXPECT_EQ(local.WithKind(DateTimeKind::Utc).Ticks(), local.Ticks());
  EXPECT_EQ(DateTime(), DateTime::MinValue);
}

// Unix time: whole seconds rounded toward the past, the rest as non-negative nanoseconds.
struct UnixCase {
  DateTime time;
  UnixTime unix;
};

TEST(DateTimeUnix, ConvertsBothWaysIncludingBefore1970) {
  // One tick before the epoch is -100 ns, written as -1 second plus 999,999,900 ns. Half past
  // 23:59:58 is -1.5 s, so it becomes -2 seconds plus 500,000,000 ns. Rounding toward zero would
  // need negative nanoseconds here. The 2106 row is 4,294,967,295 seconds, the largest unsigned
  // 32-bit value, so it must not be read as -1.
  const UnixCase cases[] = {
      {DateTime::UnixEpoch, {0, 0}},
      {DateTime(1970, 1, 1, 0, 0, 1), {1, 0}},
      {DateTime(1970, 1, 1).AddTicks(1), {0, 100}},
      {DateTime(DateTime::UnixEpochTicks - 1), {-1, 999'999'900}},
      {DateTime(1969, 12, 31, 23, 59, 59), {-1, 0}},
      {DateTime(1969, 12, 31, 23, 59, 58, 500), {-2, 500'000'000}},
      {DateTime::MinValue, {-62'135'596'800, 0}},
      {DateTime::MaxValue, {253'402'300'799, 999'999'900}},
      {DateTime(2106, 2, 7, 6, 28, 15), {4'294'967'295, 0}},
      {DateTime(2024, 3, 10, 12, 34, 56, 789).AddTicks(1), {1'710'074'096, 789'000'100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const UnixTime unix = c.time.ToUnixTime();
    EXPECT_EQ(unix.seconds, c.unix.seconds);
    EXPECT_EQ(unix.nanoseconds, c.unix.nanoseconds);
    // Converted back from the table's numbers and not from `unix`, so that both directions are
    // held to the same fixed values.
    const auto back = DateTime::FromUnixTime(c.unix.seconds, c.unix.nanoseconds);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.time);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
  }
}

TEST(DateTimeUnix, DropsNanosecondsBelow100AndAcceptsMoreThanOneSecond) {
  EXPECT_EQ(DateTime::FromUnixTime(0, 199)->Ticks(), DateTime::UnixEpochTicks + 1);
  EXPECT_EQ(DateTime::FromUnixTime(-1, 99)->Ticks(), DateTime::UnixEpochTicks - 10'000'000);
  // The 64-bit wire form has 30 bits of nanoseconds, so values up to 1.07 s reach us.
  EXPECT_EQ(*DateTime::FromUnixTime(10, 1'073'741'823),
            DateTime::UnixEpoch.AddTicks(10 * TimeSpan::TicksPerSecond + 10'737'418));
}

TEST(DateTimeUnix, RefusesInstantsOutsideTheRange) {
  // One second before the first second of year 1; the last expectation of this test accepts the
  // first second itself.
  EXPECT_FALSE(DateTime::FromUnixTime(-62'135'596'801));
  EXPECT_FALSE(DateTime::FromUnixTime(253'402'300'800));
  // Scaled to ticks, this count would overflow 64 bits, so seconds must be compared with the range
  // before they are multiplied.
  EXPECT_FALSE(DateTime::FromUnixTime(kMaxInt64));
  EXPECT_FALSE(DateTime::FromUnixTime(kMinInt64));
  // Inside by seconds, outside once the nanoseconds are added.
  EXPECT_FALSE(DateTime::FromUnixTime(253'402'300'799, 1'000'000'000));
  // 999,999,999 ns are 9,999,999 whole ticks, which lands exactly on MaxValue.
  EXPECT_TRUE(DateTime::FromUnixTime(253'402'300'799, 999'999'999));
  EXPECT_TRUE(DateTime::FromUnixTime(-62'135'596'800));
}

TEST(DateTimeArithmetic, AddsUnitsWithFractions) {
  const DateTime start(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc);
  // The expected value has no kind given, which does not matter for equality; the kind is checked
  // separately at the end.
  EXPECT_EQ(start.AddSeconds(90.5), DateTime(2024, 1, 1, 12, 1, 30, 500));
  EXPECT_EQ(start.AddSeconds(0.3).Ticks() - start.Ticks(), 3'000'000);  // rounded, not truncated
  EXPECT_EQ(start.AddSeconds(-0.3).Ticks() - start.Ticks(), -3'000'000);
  // 1.5 ms are 15,000 ticks: the half millisecond is kept.
  EXPECT_EQ(start.AddMilliseconds(1.5).Ticks() - start.Ticks(), 15'000);
  EXPECT_EQ(start.AddMinutes(-90), DateTime(2024, 1, 1, 10, 30, 0));
  EXPECT_EQ(start.AddHours(36), DateTime(2024, 1, 3, 0, 0, 0));
  EXPECT_EQ(start.AddDays(-0.5), DateTime(2024, 1, 1));
  // 2024 has 366 days, so this lands on the same date and hour one year later.
  EXPECT_EQ(start.AddDays(366), DateTime(2025, 1, 1, 12, 0, 0));
  // One tick before 12:00:00 is 11:59:59.9999999, so the borrow goes through every smaller field.
  EXPECT_EQ(start.AddTicks(-1).Second(), 59);
  EXPECT_EQ(start.AddSeconds(1).Kind(), DateTimeKind::Utc);

  // The piggy bank's next reset: midnight of the old one, plus 7 days and 9 hours.
  const DateTime reset(2024, 2, 26, 9, 0, 0, DateTimeKind::Utc);
  // Date() has to drop the old 9:00 first, or adding nine hours would give 18:00. Seven days from
  // 26 February pass the leap day: 26 + 7 - 29 gives 4 March.
  EXPECT_EQ(reset.Date() + TimeSpan::FromDays(7) + TimeSpan::FromHours(9),
            DateTime(2024, 3, 4, 9, 0, 0));
  EXPECT_EQ(reset.Date().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeArithmetic, SpansBetweenTimes) {
  const DateTime end(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
  const DateTime now(2024, 1, 1, 0, 0, 0, DateTimeKind::Local);
  // The kinds differ, yet the plain ticks are subtracted and no zone offset is applied: 1 day, 3
  // hours, 4 minutes and 5 seconds.
  EXPECT_EQ(end - now, TimeSpan::FromDays(1) + TimeSpan::FromHours(3) + TimeSpan::FromMinutes(4) +
                           TimeSpan::FromSeconds(5));
  EXPECT_EQ(now - end, -(end - now));
  EXPECT_EQ(now + (end - now), end);
  EXPECT_EQ(end - (end - now), now);
  // The compound operators change the value in place: +10 and -4 seconds leave it 6 seconds later.
  DateTime moving = now;
  moving += TimeSpan::FromSeconds(10);
  moving -= TimeSpan::FromSeconds(4);
  EXPECT_EQ(moving, now.AddSeconds(6));
}

// An end-of-month day that does not exist in the target month becomes that month's last day.
struct MonthCase {
  DateTime start;
  int months;
  DateTime expected;
};

TEST(DateTimeArithmetic, MonthsAndYearsClampTheDay) {
  // -13 months from January 2024 is twelve back to January 2023 and one more to December 2022, so
  // the year must borrow correctly for negative counts. Days that fit, such as the 15th, and the
  // time of day stay as they are.
  const MonthCase cases[] = {
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
      {DateTime(2024, 1, 15, 8, 30, 0), 12, DateTime(2025, 1, 15, 8, 30, 0)},
      {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
      {DateTime(2024, 12, 31, 23, 59, 59), 1, DateTime(2025, 1, 31, 23, 59, 59)},
      {DateTime(9999, 11, 30), 1, DateTime(9999, 12, 30)},
      {DateTime(1, 2, 28), -1, DateTime(1, 1, 28)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.start.AddMonths(c.months), c.expected) << c.start << " + " << c.months;
  }
  // 2025 has no 29 February, so the day becomes 28. 2028 and 1924 are leap years and keep it.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-100), DateTime(1924, 2, 29));
}

TEST(DateTimeArithmetic, SaturatesAtTheEndsOfTheRange) {
  // Midnight of the last day: one more day passes the end of the range although less than a day is
  // left. `early` is the second day of year 1, so two days back pass the start in the same way.
  const DateTime late(9999, 12, 31, 0, 0, 0, DateTimeKind::Utc);
  const DateTime early(1, 1, 2, DateTimeKind::Utc);
  EXPECT_EQ(late.AddDays(1), DateTime::MaxValue);
  EXPECT_EQ(late.AddDays(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(early.AddDays(-2), DateTime::MinValue);
  // The sum would overflow a signed 64-bit integer, which is undefined behaviour in C++, so the
  // limit must be tested before adding.
  EXPECT_EQ(late.AddTicks(kMaxInt64), DateTime::MaxValue);
  EXPECT_EQ(early.AddTicks(kMinInt64), DateTime::MinValue);
  EXPECT_EQ(late + TimeSpan::MaxValue, DateTime::MaxValue);
  // Subtracting the most negative span moves forward, so it stops at MaxValue.
  EXPECT_EQ(late - TimeSpan::MinValue, DateTime::MaxValue);
  EXPECT_EQ(early - TimeSpan::MaxValue, DateTime::MinValue);
  // A double this large cannot be converted to a 64-bit integer, so it too has to be caught while
  // still a double.
  EXPECT_EQ(late.AddSeconds(1e300), DateTime::MaxValue);
  EXPECT_EQ(early.AddSeconds(-1e300), DateTime::MinValue);
  EXPECT_EQ(early.AddSeconds(std::numeric_limits<double>::infinity()), DateTime::MaxValue);
  // NaN compares false with every number and would slip through plain range checks. It must leave
  // the time unchanged.
  EXPECT_EQ(early.AddSeconds(std::numeric_limits<double>::quiet_NaN()), early);
  EXPECT_EQ(late.AddMonths(1), DateTime::MaxValue);
  EXPECT_EQ(early.AddMonths(-1), DateTime::MinValue);
  // Counted as months, this many years would no longer fit in an int, so the multiplication needs
  // a wider type or an earlier check.
  EXPECT_EQ(late.AddYears(std::numeric_limits<int>::max()), DateTime::MaxValue);
  EXPECT_EQ(early.AddYears(std::numeric_limits<int>::min()), DateTime::MinValue);
  // The smallest int has no positive counterpart, so the code must not negate the count to step
  // backwards.
  EXPECT_EQ(early.AddMonths(std::numeric_limits<int>::min()), DateTime::MinValue);
  // The widest negative difference fits in a TimeSpan and is returned exactly, without clamping.
  EXPECT_EQ(DateTime::MinValue - DateTime::MaxValue, TimeSpan(-DateTime::MaxTicks));
}

struct FormatCase {
  const char* format;
  const char* expected;
};

TEST(DateTimeFormat, CustomPatterns) {
  // 45 ms are 450,000 ticks; with 6,789 more the fraction of the second is 0.0456789, seven digits
  // that are all needed to tell the "f" patterns apart.
  const DateTime time = DateTime(2024, 3, 5, 7, 8, 9, 45).AddTicks(6'789);
  // "y" and "yy" give the year within its century, while three or more pad the whole year, so
  // "yyyyy" is 02024. Fractions are cut and not rounded: "ff" of 0456789 is 04. Quoted text and a
  // character after a backslash are copied as they are, as are letters without a meaning, such as
  // T. An unclosed quote runs to the end, and a lone backslash at the end adds nothing.
  const FormatCase cases[] = {
      {"yyyy/MM/dd HH:mm:ss", "2024/03/05 07:08:09"},
      {"yyyy/MM/dd H:mm:ss", "2024/03/05 7:08:09"},
      {"MM/dd", "03/05"},
      {"M/d", "3/5"},
      {"HH:mm", "07:08"},
      {"H:m:s", "7:8:9"},
      {"yy yyy yyyyy y", "24 2024 02024 24"},
      {"ss.fff", "09.045"},
      {"f ff fffffff", "0 04 0456789"},
      {"yyyy'年'M'月'd'日'", "2024年3月5日"},
      {"\"HH\" \\H HH", "HH H 07"},
      {"T-", "T-"},
      {"", ""},
      {"'unterminated", "unterminated"},
      {"\\", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(time.ToString(c.format), c.expected) << c.format;
  }
  // Without a pattern the hour has no leading zero, as in "0:05:00", while the other parts are
  // padded.
  EXPECT_EQ(DateTime(2024, 12, 25, 23, 5, 0).ToString(), "2024/12/25 23:05:00");
  EXPECT_EQ(DateTime(2024, 12, 25, 0, 5, 0).ToString(), "2024/12/25 0:05:00");
  EXPECT_EQ(DateTime::MinValue.ToString(), "0001/01/01 0:00:00");
  EXPECT_EQ(DateTime::MaxValue.ToString("yyyy/MM/dd HH:mm:ss.fffffff"),
            "9999/12/31 23:59:59.9999999");
  // Year 9 separates the year patterns: "y" does not pad, "yy" pads to two digits and "yyyy" to
  // four.
  EXPECT_EQ(DateTime(9, 1, 1).ToString("y yy yyyy"), "9 09 0009");
}

TEST(DateTimeFormat, IsoTextIsTheCustomPatternWithZForUtc) {
  const DateTime times[] = {DateTime::MinValue, DateTime::MaxValue,
                            DateTime(1969, 12, 31, 23, 59, 59, 999),
                            DateTime(2024, 3, 5, 7, 8, 9, 45).AddTicks(6'789)};
  for (const DateTime time : times) {
    // The general formatter supplies the expected text. T stands in quotes so that it is copied
    // whatever meaning the letter may get.
    const std::string expected = time.ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff");
    EXPECT_EQ(time.WithKind(DateTimeKind::Unspecified).ToIsoText(), expected);
    EXPECT_EQ(time.WithKind(DateTimeKind::Local).ToIsoText(), expected);
    // Only Utc gets the Z. Local and Unspecified give the same text, so their kind cannot be
    // recovered from it.
    EXPECT_EQ(time.WithKind(DateTimeKind::Utc).ToIsoText(), expected + "Z");
  }
  // A literal text, because the loop would miss an error that both formatters share.
  EXPECT_EQ(
      DateTime(2024, 3, 5, 7, 8, 9, 45).AddTicks(6'789).WithKind(DateTimeKind::Utc).ToIsoText(),
      "2024-03-05T07:08:09.0456789Z");
}

// Zone conversion follows the TZ rules of the process; each test case sets its own zone and
// restores the old one, so that it does not depend on the machine's setting.
class DateTimeZone : public testing::Test {
protected:
  void SetZone(const char* zone) {
    // The 1 lets setenv overwrite an existing value, and tzset makes the C library read the new
    // one.
    setenv("TZ", zone, 1);
    tzset();
  }
  void SetUp() override {
    if (const char* old = std::getenv("TZ")) {
      // Copied into a string, since the pointer from getenv may no longer be valid after SetZone
      // calls setenv.
      m_OldZone = old;
      m_HadZone = true;
    }
  }
  void TearDown() override {
    if (m_HadZone) {
      setenv("TZ", m_OldZone.c_str(), 1);
    } else {
      // A variable that was not set must be removed again and not left empty, as the C library
      // treats the two differently.
      unsetenv("TZ");
    }
    tzset();
  }

private:
  std::string m_OldZone;
  bool m_HadZone = false;
};

TEST_F(DateTimeZone, ConvertsByTheZoneOffset) {
  // In a POSIX zone string the sign is what must be added to local time to get UTC, so JST-9 is
  // nine hours ahead: 20:00 UTC is 05:00 the next day.
  SetZone("JST-9");
  const DateTime utc(2024, 6, 1, 20, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local, DateTime(2024, 6, 2, 5, 0, 0));
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  // Converting to the kind a value already has changes nothing; a second shift would put it nine
  // hours off.
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(utc.ToUniversalTime(), utc);
  // Unspecified counts as UTC when made local and as local when made UTC.
  EXPECT_EQ(utc.WithKind(DateTimeKind::Unspecified).ToLocalTime(), local);
  EXPECT_EQ(local.WithKind(DateTimeKind::Unspecified).ToUniversalTime(), utc);
  // The wire reads a local value through UTC, and an unspecified one as UTC.
  EXPECT_EQ(local.ToUnixTime(), utc.ToUnixTime());
  // Without its kind, 05:00 is taken as 05:00 UTC, which is 9 * 3600 = 32,400 seconds later than
  // the real instant.
  EXPECT_EQ(local.WithKind(DateTimeKind::Unspecified).ToUnixTime().seconds,
            utc.ToUnixTime().seconds + 9 * 3600);
}

TEST_F(DateTimeZone, FollowsDaylightSavingRules) {
  // One hour ahead of UTC, and two from the last Sunday in March to the last Sunday in October.
  // The rule is spelled out, so the test needs no zone files on the machine.
  SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
  const DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
  const DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(winter.ToLocalTime(), DateTime(2024, 1, 15, 13, 0, 0));
  EXPECT_EQ(summer.ToLocalTime(), DateTime(2024, 7, 15, 14, 0, 0));
  // The way back must use the offset of that date: 14:00 minus two hours is 12:00 UTC, while the
  // winter offset would give 13:00.
  EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0, DateTimeKind::Local).ToUniversalTime(), summer);
  // Just after the spring change (02:00 local became 03:00 on 31 March).
  EXPECT_EQ(DateTime(2024, 3, 31, 3, 30, 0, DateTimeKind::Local).ToUniversalTime(),
            DateTime(2024, 3, 31, 1, 30, 0));
}

TEST_F(DateTimeZone, SaturatesAtTheEndsOfTheRange) {
  SetZone("JST-9");
  // Nine hours more would pass the end of year 9999, and in the next line nine hours less would
  // fall before year 1. Both stay at the limit.
  EXPECT_EQ(DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue.WithKind(DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue);
}

TEST_F(DateTimeZone, NowIsTheLocalFormOfUtcNow) {
  SetZone("JST-9");
  // UTC is read first, so the time between the two reads can only widen the difference. In the
  // other order it could fall just short of nine hours and fail the check below.
  const DateTime utc = DateTime::UtcNow();
  const DateTime local = DateTime::Now();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  const TimeSpan offset = local - utc;
  // The two reads are moments apart; a minute is far more than they can differ.
  EXPECT_GE(offset, TimeSpan::FromHours(9));
  EXPECT_LT(offset, TimeSpan::FromHours(9) + TimeSpan::FromMinutes(1));
  // Shows that a real clock was read, as a default time would be in year 1 and a zero Unix time in
  // 1970.
  EXPECT_GT(utc.Year(), 2000);
}

}  // namespace
}  // namespace engine
