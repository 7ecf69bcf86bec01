/*
 * Tells UTC and local time either from the system clock plus a stored jump, or from a set moment
 * advanced by the backend's real time. Now builds on UtcNow, so a jump shows in both.
 */
#include "engine/core/DeviceClock.h"

#include "engine/core/Backend.h"

namespace engine {

DateTime DeviceClock::UtcNow() const {
  if (!m_Set) return (DateTime::UtcNow() + m_Jump).WithKind(DateTimeKind::Utc);
  // Set at real second 100 and read at 130, the clock shows the set moment plus 30 seconds.
  const double elapsed = m_Backend->RealTimeSeconds() - m_Set->realSeconds;
  return (m_Set->utc + TimeSpan::FromSeconds(elapsed)).WithKind(DateTimeKind::Utc);
}

DateTime DeviceClock::Now() const {
  if (!m_Set) return UtcNow().ToLocalTime();
  return (UtcNow() + m_Set->utcOffset).WithKind(DateTimeKind::Local);
}

TimeSpan DeviceClock::UtcOffset() const {
  if (m_Set) return m_Set->utcOffset;
  // One reading serves both sides of the subtraction, so no time passing between two reads can
  // skew the offset.
  const DateTime utc = UtcNow();
  return utc.ToLocalTime().WithKind(DateTimeKind::Unspecified) -
         utc.WithKind(DateTimeKind::Unspecified);
}

void DeviceClock::Set(DateTime utc, TimeSpan utcOffset) {
  // A local value is converted; any other is taken as UTC, as the parameter says.
  const DateTime universal = utc.Kind() == DateTimeKind::Local ? utc.ToUniversalTime() : utc;
  m_Set = SetPoint{universal, utcOffset, m_Backend->RealTimeSeconds()};
}

void DeviceClock::Jump(TimeSpan by) {
  if (m_Set)
    m_Set->utc += by;
  else
    m_Jump += by;
}

void DeviceClock::UseSystemClock() {
  m_Set.reset();
  m_Jump = TimeSpan::Zero;
}

}  // namespace engine
