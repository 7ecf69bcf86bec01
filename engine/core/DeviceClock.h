#pragma once
// DeviceClock: the device's wall clock, which tests can set and jump.

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <optional>

namespace engine {

class Backend;

// Local time, UTC and the zone offset as the device reports them. Unset, it reads the system
// clock and time zone. Set (by a test, or a player who changes the phone's clock), it starts
// from the given moment and runs on with the backend's real time, so on the headless backend
// it moves with the virtual clock. Jump moves it as a user changing the clock would; the
// frame clock and every delay are untouched by it.
class DeviceClock {
public:
  explicit DeviceClock(const Backend& backend) : m_Backend(&backend) {}

  DateTime UtcNow() const;  // kind Utc
  DateTime Now() const;     // local time, kind Local
  TimeSpan UtcOffset() const;

  void Set(DateTime utc, TimeSpan utcOffset);
  void Jump(TimeSpan by);
  void UseSystemClock();
  bool IsSet() const { return m_Set.has_value(); }

private:
  struct SetPoint {
    DateTime utc;
    TimeSpan utcOffset;
    double realSeconds;  // the backend's clock when it was set
  };
  const Backend* m_Backend;
  std::optional<SetPoint> m_Set;
  TimeSpan m_Jump;  // how far the system clock has been jumped
};

}  // namespace engine
