#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

// Which clock a DateTime's fields are read in. It travels with the value but never takes part
// in comparisons.
enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The instant's whole seconds since 1970-01-01 00:00:00 UTC (negative before it, rounded
// toward the past) and the rest of the second in nanoseconds: what the wire's timestamps carry.
struct UnixTime {
  std::int64_t seconds = 0;
  std::uint32_t nanoseconds = 0;  // 0 to 999,999,900, whole 100 ns
  friend constexpr bool operator==(const UnixTime&, const UnixTime&) = default;
};

// A calendar date and time of day in the proleptic Gregorian calendar: ticks of 100 ns since
// 0001-01-01 00:00:00, from MinValue (that instant) to MaxValue (9999-12-31 23:59:59.9999999),
// with a zone tag. The default value is MinValue, which the server uses for "no date".
//
// Range policy: no operation leaves the range or overflows. Arithmetic (Add*, + and -)
// saturates at MinValue or MaxValue; the field constructor clamps each field into its range
// (the day to the month's length); TryCreate, FromTicks and FromUnixTime refuse what is out of
// range with std::nullopt, for values that come from outside.
//
// Equality and order compare the ticks only, whatever the kinds, so a UTC server time and a
// device-local fallback compare directly. Results keep the kind of the value they came from.
class DateTime {
public:
  static constexpr std::int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
  static constexpr std::int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

  static const DateTime MinValue;   // 0001-01-01 00:00:00
  static const DateTime MaxValue;   // 9999-12-31 23:59:59.9999999
  static const DateTime UnixEpoch;  // 1970-01-01 00:00:00 UTC

  constexpr DateTime() = default;

  // Out-of-range ticks are clamped into [0, MaxTicks].
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : m_Ticks(ClampTicks(ticks)), m_Kind(kind) {}

  // For dates written in code: each field is clamped into its range (year 1 to 9999, the day to
  // the length of the month, ...). Use TryCreate for fields from outside.
  constexpr DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                     int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified)
      : DateTime(ClampedFieldTicks(year, month, day, hour, minute, second, millisecond), kind) {}
  constexpr DateTime(int year, int month, int day, DateTimeKind kind)
      : DateTime(year, month, day, 0, 0, 0, 0, kind) {}
  constexpr DateTime(int year, int month, int day, int hour, int minute, int second,
                     DateTimeKind kind)
      : DateTime(year, month, day, hour, minute, second, 0, kind) {}

  // std::nullopt when a field is out of its range (29 February of a common year included).
  static constexpr std::optional<DateTime> TryCreate(
      int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
      int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
      return std::nullopt;
    }
    return DateTime(FieldTicks(year, month, day, hour, minute, second, millisecond), kind);
  }

  static constexpr std::optional<DateTime> FromTicks(
      std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
    if (ticks < 0 || ticks > MaxTicks) {
      return std::nullopt;
    }
    return DateTime(ticks, kind);
  }

  // The instant `seconds` + `nanoseconds` after 1970-01-01 00:00:00 UTC, marked UTC; the
  // nanoseconds count in whole 100 ns (the rest is dropped) and may exceed one second, as the
  // wire allows. std::nullopt outside MinValue..MaxValue.
  static constexpr std::optional<DateTime> FromUnixTime(std::int64_t seconds,
                                                        std::uint32_t nanoseconds = 0) {
    constexpr std::int64_t kMinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t kMaxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
      return std::nullopt;
    }
    return FromTicks(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + nanoseconds / 100,
                     DateTimeKind::Utc);
  }

  // The device clock, in local time and in UTC.
  static DateTime Now();
  static DateTime UtcNow();

  static constexpr bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  }
  // 0 for a month outside 1 to 12.
  static constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
      return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
  }

  constexpr std::int64_t Ticks() const { return m_Ticks; }
  constexpr DateTimeKind Kind() const { return m_Kind; }
  // The same ticks under another zone tag (no conversion).
  constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(m_Ticks, kind); }

  constexpr int Year() const { return ToCivil().year; }
  constexpr int Month() const { return ToCivil().month; }
  constexpr int Day() const { return ToCivil().day; }
  constexpr int Hour() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerHour % 24); }
  constexpr int Minute() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMinute % 60); }
  constexpr int Second() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerSecond % 60); }
  constexpr int Millisecond() const {
    return static_cast<int>(m_Ticks / TimeSpan::TicksPerMillisecond % 1000);
  }
  // 0001-01-01 was a Monday.
  constexpr engine::DayOfWeek DayOfWeek() const {
    return static_cast<engine::DayOfWeek>((m_Ticks / TimeSpan::TicksPerDay + 1) % 7);
  }
  // 1 to 366.
  constexpr int DayOfYear() const {
    const auto civil = ToCivil();
    const std::int64_t daysIntoYear =
        DaysFromCivil(civil.year, civil.month, civil.day) - DaysFromCivil(civil.year, 1, 1);
    return static_cast<int>(daysIntoYear) + 1;
  }
  // Midnight of the same day.
  constexpr DateTime Date() const {
    return DateTime(m_Ticks - m_Ticks % TimeSpan::TicksPerDay, m_Kind);
  }
  constexpr TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TicksPerDay); }

  constexpr DateTime AddTicks(std::int64_t ticks) const {
    // m_Ticks is within [0, MaxTicks], so neither bound below can overflow.
    if (ticks > MaxTicks - m_Ticks) {
      return DateTime(MaxTicks, m_Kind);
    }
    if (ticks < -m_Ticks) {
      return DateTime(0, m_Kind);
    }
    return DateTime(m_Ticks + ticks, m_Kind);
  }
  constexpr DateTime AddMilliseconds(double value) const {
    return AddTicks(TimeSpan::FromMilliseconds(value).Ticks());
  }
  constexpr DateTime AddSeconds(double value) const {
    return AddTicks(TimeSpan::FromSeconds(value).Ticks());
  }
  constexpr DateTime AddMinutes(double value) const {
    return AddTicks(TimeSpan::FromMinutes(value).Ticks());
  }
  constexpr DateTime AddHours(double value) const {
    return AddTicks(TimeSpan::FromHours(value).Ticks());
  }
  constexpr DateTime AddDays(double value) const {
    return AddTicks(TimeSpan::FromDays(value).Ticks());
  }
  // The day is clamped to the length of the target month: 31 January + 1 month is the last day
  // of February. The time of day is kept.
  constexpr DateTime AddMonths(int months) const {
    const auto civil = ToCivil();
    const std::int64_t monthIndex = std::int64_t{civil.year} * 12 + (civil.month - 1) + months;
    if (monthIndex < 12) {
      return DateTime(0, m_Kind);
    }
    if (monthIndex >= 10000 * 12) {
      return DateTime(MaxTicks, m_Kind);
    }
    const int year = static_cast<int>(monthIndex / 12);
    const int month = static_cast<int>(monthIndex % 12) + 1;
    const int day = civil.day < DaysInMonth(year, month) ? civil.day : DaysInMonth(year, month);
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + TimeOfDay().Ticks(),
                    m_Kind);
  }
  constexpr DateTime AddYears(int years) const {
    // Done in months so that 29 February clamps the same way; the product cannot overflow.
    if (years > 10000 || years < -10000) {
      return DateTime(years > 0 ? MaxTicks : 0, m_Kind);
    }
    return AddMonths(years * 12);
  }

  friend constexpr DateTime operator+(DateTime time, TimeSpan span) {
    return time.AddTicks(span.Ticks());
  }
  friend constexpr DateTime operator-(DateTime time, TimeSpan span) {
    return time.AddTicks((-span).Ticks());
  }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) {
    return TimeSpan(a.m_Ticks - b.m_Ticks);
  }
  constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_Ticks == b.m_Ticks; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
    return a.m_Ticks <=> b.m_Ticks;
  }

  // Zone conversion by the device's time zone rules (daylight saving included). Utc and
  // Unspecified values are taken as UTC by ToLocalTime; Local and Unspecified values are taken
  // as local by ToUniversalTime. A value already of the target kind is returned unchanged.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // Local values are converted to UTC first; Utc and Unspecified values are read as UTC.
  UnixTime ToUnixTime() const;

  // Custom format, independent of the locale. Specifiers: y (year % 100), yy (two digits),
  // yyy.. (the year in at least that many digits), M MM, d dd, H HH, m mm, s ss (one or two
  // digits), f to fffffff (that many fraction digits). Text in '...' or "..." and the character
  // after a backslash are written as they stand, as is every other character.
  std::string ToString(std::string_view format) const;
  // "yyyy/MM/dd H:mm:ss", the form log lines show.
  std::string ToString() const;
  // "yyyy-MM-ddTHH:mm:ss.fffffff", with "Z" after a Utc value: the form of the record log's
  // JSON. Written in one pass without reading a format, as every logged reply has many.
  std::string ToIsoText() const;

private:
  struct Civil {
    int year;
    int month;
    int day;
  };

  // Days since 0001-01-01 of a valid date (H. Hinnant's days_from_civil, shifted to year 1).
  static constexpr std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;  // y >= 0 for every valid date
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 days from 0000-03-01 to 0001-01-01.
    return std::int64_t{era} * 146'097 + dayOfEra - 306;
  }

  constexpr Civil ToCivil() const {
    const std::int64_t days = m_Ticks / TimeSpan::TicksPerDay + 306;  // since 0000-03-01
    const std::int64_t era = days / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
  }

  static constexpr std::int64_t FieldTicks(int year, int month, int day, int hour, int minute,
                                           int second, int millisecond) {
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
  }

  static constexpr std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
  }

  static constexpr int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
  }

  static constexpr std::int64_t ClampedFieldTicks(int year, int month, int day, int hour,
                                                  int minute, int second, int millisecond) {
    year = Clamp(year, 1, 9999);
    month = Clamp(month, 1, 12);
    return FieldTicks(year, month, Clamp(day, 1, DaysInMonth(year, month)), Clamp(hour, 0, 23),
                      Clamp(minute, 0, 59), Clamp(second, 0, 59), Clamp(millisecond, 0, 999));
  }

  std::int64_t m_Ticks = 0;
  DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

std::ostream& operator<<(std::ostream& out, DateTime time);

}  // namespace engine
