/*
 * Checks a signed span held as int64 ticks of 100 ns, from the factories through arithmetic to
 * components, totals and text. Larger sets of inputs run as tables, other cases stand alone, and
 * no state passes between tests. Results beyond the tick range must stop at MinValue or MaxValue
 * instead of wrapping, so much of the checking sits at those two ends.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/time/TimeSpan.h"

namespace engine {
namespace {

constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();

// One span and the parts it should split into; each part is cut toward zero and is either zero or
// has the span's sign.
struct ComponentCase {
  TimeSpan span;
  int days, hours, minutes, seconds, milliseconds;
};

TEST(TimeSpanComponents, CarryTheSignOfTheSpan) {
  const TimeSpan dhms = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
                        TimeSpan::FromSeconds(4) + TimeSpan::FromMilliseconds(5);
  // -90 minutes must read as -1 h and -30 min, not -2 h and +30 min. One negative tick is shorter
  // than a millisecond, so its parts are all zero. MaxValue shows 477 ms because its last 5,807
  // ticks are dropped.
  const ComponentCase cases[] = {
      {TimeSpan::Zero, 0, 0, 0, 0, 0},
      {dhms, 1, 2, 3, 4, 5},
      {-dhms, -1, -2, -3, -4, -5},
      {TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0},
      {TimeSpan(-1), 0, 0, 0, 0, 0},
      {TimeSpan::FromMilliseconds(-1), 0, 0, 0, 0, -1},
      {TimeSpan::FromHours(-24), -1, 0, 0, 0, 0},
      {TimeSpan::MaxValue, 10'675'199, 2, 48, 5, 477},
      {TimeSpan::MinValue, -10'675'199, -2, -48, -5, -477},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span);
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
  }
}

TEST(TimeSpanComponents, TotalsAreFractional) {
  // 36 h is 1.5 days; the extra half second adds 0.5 divided by the seconds in the unit, so a
  // total without its fraction fails.
  const TimeSpan span = TimeSpan::FromHours(36) + TimeSpan::FromMilliseconds(500);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5 + 0.5 / 86'400);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 36 + 0.5 / 3'600);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 36 * 60 + 0.5 / 60);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 36 * 3'600 + 0.5);
  EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 36 * 3'600'000.0 + 500);
  EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(-0.9).TotalSeconds(), -0.9);
  EXPECT_EQ(static_cast<int>(TimeSpan::FromSeconds(0.9).TotalSeconds()), 0);
}

TEST(TimeSpanFactories, ScaleEachUnitAndRoundToTheTick) {
  EXPECT_EQ(TimeSpan::FromTicks(42).Ticks(), 42);
  EXPECT_EQ(TimeSpan::FromMilliseconds(1).Ticks(), TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromSeconds(1).Ticks(), 10'000'000);
  EXPECT_EQ(TimeSpan::FromMinutes(1).Ticks(), 600'000'000);
  EXPECT_EQ(TimeSpan::FromHours(1).Ticks(), 36'000'000'000);
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), 864'000'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(90.5).Ticks(), 905'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(-0.3).Ticks(), -3'000'000);
  // 0.00004 ms is 0.4 of a tick and goes to 0; 0.00005 ms is half a tick and goes up to 1.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
  // Whole units stay exact where a double product would not be.
  EXPECT_EQ(TimeSpan::FromDays(10'000'000).Ticks(), 10'000'000 * TimeSpan::TicksPerDay);
  // Neighbouring doubles of this size are 1,024 apart, and this tick count falls between two of
  // them.
  EXPECT_EQ(TimeSpan::FromMilliseconds(922'337'203'685'477).Ticks(), 9'223'372'036'854'770'000);
}

TEST(TimeSpanFactories, SaturateOutsideTheTickRange) {
  EXPECT_EQ(TimeSpan::FromDays(1e7 * 365), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromDays(-1e7 * 365), TimeSpan::MinValue);
  // Multiplied by 10,000 this passes the int64 maximum by only a few hundred ticks.
  EXPECT_EQ(TimeSpan::FromMilliseconds(922'337'203'685'477.6), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-922'337'203'685'477.6), TimeSpan::MinValue);
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()), TimeSpan::MinValue);
  // NaN belongs to neither end and becomes zero; converting it straight to an integer would be
  // undefined.
  EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero);
}

TEST(TimeSpanArithmetic, AddsSubtractsNegatesAndSaturates) {
  const TimeSpan a = TimeSpan::FromSeconds(10);
  const TimeSpan b = TimeSpan::FromSeconds(4);
  EXPECT_EQ(a + b, TimeSpan::FromSeconds(14));
  EXPECT_EQ(a - b, TimeSpan::FromSeconds(6));
  EXPECT_EQ(b - a, -TimeSpan::FromSeconds(6));
  EXPECT_EQ(+a, a);
  TimeSpan c = a;
  c += b;
  c -= TimeSpan::FromSeconds(1);
  EXPECT_EQ(c, TimeSpan::FromSeconds(13));
  EXPECT_EQ((-a).Duration(), a);

  EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
  EXPECT_EQ(TimeSpan::MinValue + TimeSpan::MinValue, TimeSpan::MinValue);
  EXPECT_EQ(TimeSpan::MaxValue - TimeSpan::MinValue, TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue - TimeSpan::MaxValue, TimeSpan::MinValue);
  EXPECT_EQ(TimeSpan(-1) - TimeSpan::MaxValue, TimeSpan::MinValue);
  // The range has one more negative tick than positive ones, so its two ends add up to -1.
  EXPECT_EQ(TimeSpan::MaxValue + TimeSpan::MinValue, TimeSpan(-1));
  // The exact result, 2^63 ticks, does not fit in int64, so negation and Duration() stop at
  // MaxValue.
  EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
  EXPECT_EQ(-TimeSpan::MaxValue, TimeSpan(kMinInt64 + 1));
}

TEST(TimeSpanArithmetic, ComparesByLength) {
  EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero);
  EXPECT_LT(TimeSpan::FromMilliseconds(999), TimeSpan::FromSeconds(1));
  EXPECT_GE(TimeSpan::FromSeconds(1), TimeSpan::FromMilliseconds(1000));
  EXPECT_NE(TimeSpan(1), TimeSpan::Zero);
  EXPECT_EQ(TimeSpan(), TimeSpan::Zero);
  EXPECT_LT(TimeSpan::MinValue, TimeSpan::MaxValue);
  // Evaluated while compiling, so these factories, the comparison and the accessor have to stay
  // constexpr.
  static_assert(TimeSpan::FromHours(1) == TimeSpan::FromMinutes(60));
  static_assert(TimeSpan::FromSeconds(1.5).Milliseconds() == 500);
}

TEST(TimeSpanFormat, ConstantForm) {
  struct Case {
    TimeSpan span;
    const char* expected;
  };
  // The sign stands once in front, days and their dot appear only when non-zero, and the fraction
  // is either absent or seven digits long: 1500 ms ends in .5000000. MinValue must keep its final
  // 8, which a span clamped to MaxValue before printing would lose.
  const Case cases[] = {
      {TimeSpan::Zero, "00:00:00"},
      {TimeSpan::FromSeconds(5), "00:00:05"},
      {TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) +
           TimeSpan::FromSeconds(4),
       "1.02:03:04"},
      {TimeSpan::FromMinutes(-90), "-01:30:00"},
      {TimeSpan::FromMilliseconds(1500), "00:00:01.5000000"},
      {TimeSpan(-1), "-00:00:00.0000001"},
      {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.ToString(), c.expected);
  }
}

}  // namespace
}  // namespace engine
