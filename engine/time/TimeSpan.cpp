/*
 * Writes a duration as text from its unsigned magnitude, sign first, and streams that same text.
 */
#include "engine/time/TimeSpan.h"

#include <ostream>

#include "engine/time/DecimalText.h"

namespace engine {

std::string TimeSpan::ToString() const {
  std::string out;
  // Work on the magnitude as unsigned, so that MinValue has one too.
  std::uint64_t ticks = static_cast<std::uint64_t>(m_Ticks);
  if (m_Ticks < 0) {
    out += '-';
    // Unsigned negation wraps instead of overflowing; MinValue becomes 2^63.
    ticks = ~ticks + 1;
  }
  const auto perDay = static_cast<std::uint64_t>(TicksPerDay);
  if (ticks >= perDay) {
    detail::AppendDecimal(out, ticks / perDay, 1);
    out += '.';
  }
  // Days were split off above, hence the modulo: 25 hours prints "1.01:00:00".
  detail::AppendDecimal(out, ticks / TicksPerHour % 24, 2);
  out += ':';
  detail::AppendDecimal(out, ticks / TicksPerMinute % 60, 2);
  out += ':';
  detail::AppendDecimal(out, ticks / TicksPerSecond % 60, 2);
  if (const auto fraction = ticks % TicksPerSecond; fraction != 0) {
    out += '.';
    // Padding keeps the place value: 1 ms is 10,000 ticks, written ".0010000".
    detail::AppendDecimal(out, fraction, 7);
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, TimeSpan span) { return out << span.ToString(); }

}  // namespace engine
