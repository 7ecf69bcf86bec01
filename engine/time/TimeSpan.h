#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>

namespace engine {

// A signed duration in ticks of 100 ns: countdowns, time left, time elapsed.
//
// Arithmetic never overflows: every result that would leave the 64-bit tick range saturates at
// MinValue or MaxValue. The factories that take a double round to the nearest tick (whole
// numbers are exact) and turn NaN into Zero. Components (Days() ... Milliseconds()) carry the
// span's sign, so -1 h 30 min has Hours() -1 and Minutes() -30.
class TimeSpan {
public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  static const TimeSpan Zero;
  static const TimeSpan MinValue;
  static const TimeSpan MaxValue;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : m_Ticks(ticks) {}

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  static constexpr TimeSpan FromDays(double days) {
    return TimeSpan(ScaleToTicks(days, TicksPerDay));
  }
  static constexpr TimeSpan FromHours(double hours) {
    return TimeSpan(ScaleToTicks(hours, TicksPerHour));
  }
  static constexpr TimeSpan FromMinutes(double minutes) {
    return TimeSpan(ScaleToTicks(minutes, TicksPerMinute));
  }
  static constexpr TimeSpan FromSeconds(double seconds) {
    return TimeSpan(ScaleToTicks(seconds, TicksPerSecond));
  }
  static constexpr TimeSpan FromMilliseconds(double milliseconds) {
    return TimeSpan(ScaleToTicks(milliseconds, TicksPerMillisecond));
  }

  constexpr std::int64_t Ticks() const { return m_Ticks; }

  constexpr int Days() const { return static_cast<int>(m_Ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(m_Ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(m_Ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(m_Ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>(m_Ticks / TicksPerMillisecond % 1000);
  }

  constexpr double TotalDays() const { return static_cast<double>(m_Ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(m_Ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(m_Ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(m_Ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const {
    return static_cast<double>(m_Ticks) / TicksPerMillisecond;
  }

  // The absolute length; the length of MinValue saturates at MaxValue.
  constexpr TimeSpan Duration() const { return m_Ticks < 0 ? -*this : *this; }

  constexpr TimeSpan operator-() const {
    return TimeSpan(m_Ticks == std::numeric_limits<std::int64_t>::min()
                        ? std::numeric_limits<std::int64_t>::max()
                        : -m_Ticks);
  }
  constexpr TimeSpan operator+() const { return *this; }
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(SaturatingAdd(a.m_Ticks, b.m_Ticks));
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return TimeSpan(SaturatingSubtract(a.m_Ticks, b.m_Ticks));
  }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  // "[-][d.]hh:mm:ss[.fffffff]": the days only when there are any, the fraction only when it is
  // not zero. For logs and test messages; the game's countdown texts are built from the parts.
  std::string ToString() const;

private:
  // value * ticksPerUnit rounded to the nearest tick, saturated to the 64-bit range. The whole
  // part is scaled in integers, so whole numbers of units are exact beyond 2^53 ticks.
  static constexpr std::int64_t ScaleToTicks(double value, std::int64_t ticksPerUnit) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (value != value) {
      return 0;  // NaN
    }
    // Bounds in units, just inside the range of int64 so the casts below are defined.
    const double limit = static_cast<double>(kMax / ticksPerUnit);
    if (value >= limit + 1.0) {
      return kMax;
    }
    if (value <= -limit - 1.0) {
      return kMin;
    }
    const auto whole = static_cast<std::int64_t>(value);  // truncates toward zero
    const double fraction =
        (value - static_cast<double>(whole)) * static_cast<double>(ticksPerUnit);
    const auto fractionTicks =
        static_cast<std::int64_t>(fraction < 0 ? fraction - 0.5 : fraction + 0.5);
    return SaturatingAdd(SaturatingMultiply(whole, ticksPerUnit), fractionTicks);
  }

  static constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (b > 0 && a > kMax - b) {
      return kMax;
    }
    if (b < 0 && a < kMin - b) {
      return kMin;
    }
    return a + b;
  }

  static constexpr std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (b < 0 && a > kMax + b) {
      return kMax;
    }
    if (b > 0 && a < kMin + b) {
      return kMin;
    }
    return a - b;
  }

  // Only for a positive factor.
  static constexpr std::int64_t SaturatingMultiply(std::int64_t value, std::int64_t factor) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (value > kMax / factor) {
      return kMax;
    }
    if (value < kMin / factor) {
      return kMin;
    }
    return value * factor;
  }

  std::int64_t m_Ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{std::numeric_limits<std::int64_t>::min()};
inline constexpr TimeSpan TimeSpan::MaxValue{std::numeric_limits<std::int64_t>::max()};

std::ostream& operator<<(std::ostream& out, TimeSpan span);

}  // namespace engine
