/*
 * Supplies the parts of a date-time that need the C library or build text: reading the clock,
 * converting between zones, splitting into Unix time and formatting. Zone conversion goes through
 * Unix seconds to ask for an offset, then shifts the ticks by it and retags the kind. The text
 * functions split the ticks into calendar fields once and write the digits themselves, so no
 * locale has a say.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <ctime>
#include <ostream>

#include "engine/time/DecimalText.h"

namespace engine {

namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Rounds toward the past where plain division truncates toward zero. One tick before the epoch, -1
// / 10,000,000 gives quotient 0 and remainder -1, hence second -1. The divisor must be positive.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return value % divisor < 0 ? quotient - 1 : quotient;
}

// Seconds east of UTC that the device's zone rules give at the UTC instant `unixSeconds`
// (0 where the C library cannot tell).
std::int64_t UtcOffsetSeconds(std::int64_t unixSeconds) {
  const auto time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // localtime_r fills this caller-owned struct, so no static buffer is shared between threads.
  if (localtime_r(&time, &local) == nullptr) {
    return 0;
  }
  return local.tm_gmtoff;
}

std::int64_t UnixSeconds(std::int64_t ticks) {
  return FloorDivide(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// The length of the run of `letter` that starts at `format[at]`.
std::size_t RunLength(std::string_view format, std::size_t at) {
  std::size_t end = at;
  while (end < format.size() && format[end] == format[at]) {
    ++end;
  }
  return end - at;
}

}  // namespace

DateTime DateTime::UtcNow() {
  const auto sinceEpoch =
      std::chrono::floor<TickDuration>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToLocalTime() const {
  if (m_Kind == DateTimeKind::Local) {
    return *this;
  }
  const std::int64_t offset = UtcOffsetSeconds(UnixSeconds(m_Ticks));
  // AddTicks saturates, so a value within an offset of MinValue or MaxValue stops at that bound.
  return AddTicks(offset * TimeSpan::TicksPerSecond).WithKind(DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (m_Kind == DateTimeKind::Utc) {
    return *this;
  }
  // The offset belongs to the UTC instant we are looking for: take it at a first guess, then
  // again at the instant that guess gives, which settles it outside the hour of a clock change.
  const std::int64_t localSeconds = UnixSeconds(m_Ticks);
  // At a constant offset of +2 h, local 12:00 gives the guess 10:00 UTC, and the second lookup
  // returns the same 2 h.
  const std::int64_t guess = localSeconds - UtcOffsetSeconds(localSeconds);
  const std::int64_t offset = UtcOffsetSeconds(guess);
  return AddTicks(-offset * TimeSpan::TicksPerSecond).WithKind(DateTimeKind::Utc);
}

UnixTime DateTime::ToUnixTime() const {
  const std::int64_t ticks = m_Kind == DateTimeKind::Local ? ToUniversalTime().m_Ticks : m_Ticks;
  const std::int64_t seconds = UnixSeconds(ticks);
  // Never negative, because the seconds were floored: one tick before the epoch gives seconds -1
  // and rest 9,999,999, so 999,999,900 ns.
  const std::int64_t rest = ticks - UnixEpochTicks - seconds * TimeSpan::TicksPerSecond;
  return {seconds, static_cast<std::uint32_t>(rest * 100)};
}

std::string DateTime::ToString(std::string_view format) const {
  const Civil civil = ToCivil();
  std::string out;
  out.reserve(format.size() + 8);
  std::size_t at = 0;
  while (at < format.size()) {
    const char letter = format[at];
    // Quotes and backslashes ignore the run; they move `at` themselves and `continue` past the
    // increment at the bottom.
    const std::size_t run = RunLength(format, at);
    const int width = run >= 2 ? 2 : 1;
    switch (letter) {
      case 'y':
        if (run <= 2) {
          detail::AppendDecimal(out, static_cast<std::uint64_t>(civil.year % 100), width);
        } else {
          detail::AppendDecimal(out, static_cast<std::uint64_t>(civil.year), static_cast<int>(run));
        }
        break;
      case 'M':
        detail::AppendDecimal(out, static_cast<std::uint64_t>(civil.month), width);
        break;
      case 'd':
        detail::AppendDecimal(out, static_cast<std::uint64_t>(civil.day), width);
        break;
      case 'H':
        detail::AppendDecimal(out, static_cast<std::uint64_t>(Hour()), width);
        break;
      case 'm':
        detail::AppendDecimal(out, static_cast<std::uint64_t>(Minute()), width);
        break;
      case 's':
        detail::AppendDecimal(out, static_cast<std::uint64_t>(Second()), width);
        break;
      case 'f': {
        // Ticks hold seven fraction digits, so a longer run prints seven, yet the whole run is
        // consumed.
        const std::size_t digits = run < 7 ? run : 7;
        std::uint64_t fraction = static_cast<std::uint64_t>(m_Ticks % TimeSpan::TicksPerSecond);
        // Drops the low digits without rounding: 1,234,567 under "fff" is divided four times and
        // leaves 123.
        for (std::size_t i = digits; i < 7; ++i) {
          fraction /= 10;
        }
        detail::AppendDecimal(out, fraction, static_cast<int>(digits));
        break;
      }
      case '\'':
      case '"': {
        const std::size_t close = format.find(letter, at + 1);
        // An unclosed quote takes the rest of the format as literal text.
        const std::size_t end = close == std::string_view::npos ? format.size() : close;
        out.append(format.substr(at + 1, end - at - 1));
        at = end == format.size() ? end : end + 1;
        continue;
      }
      case '\\':
        if (at + 1 < format.size()) {
          out += format[at + 1];
        }
        // After a trailing backslash this steps past the end, which ends the loop with nothing
        // written.
        at += 2;
        continue;
      default:
        out.append(run, letter);
        break;
    }
    at += run;
  }
  return out;
}

std::string DateTime::ToString() const { return ToString("yyyy/MM/dd H:mm:ss"); }

std::string DateTime::ToIsoText() const {
  const Civil civil = ToCivil();
  // The separators come from this template; only the digit positions are overwritten.
  char text[] = "0000-00-00T00:00:00.0000000Z";
  // Writes `value` in the `digits` characters that end before text[end].
  const auto put = [&text](std::size_t end, std::int64_t value, std::size_t digits) {
    // Fills from the right, and leading places get zeros once `value` runs out: month 3 becomes
    // "03".
    for (std::size_t at = end - digits; end > at; value /= 10) {
      text[--end] = static_cast<char>('0' + value % 10);
    }
  };
  put(4, civil.year, 4);
  put(7, civil.month, 2);
  put(10, civil.day, 2);
  put(13, Hour(), 2);
  put(16, Minute(), 2);
  put(19, Second(), 2);
  put(27, m_Ticks % TimeSpan::TicksPerSecond, 7);
  // Length 27 leaves off the template's final Z.
  return std::string(text, m_Kind == DateTimeKind::Utc ? 28 : 27);
}

std::ostream& operator<<(std::ostream& out, DateTime time) {
  return out << time.ToString("yyyy-MM-dd HH:mm:ss.fffffff");
}

}  // namespace engine
