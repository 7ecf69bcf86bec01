#pragma once
// The device's wall clock in a headless test: pinned to a date, from there it moves with the
// virtual clock, so that device time (an SDK's time-out, a notification's hour) is game time.

#include "engine/testing/Headless.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace testsupport {

// The date the tests' devices show unless a test needs its own: 2026-06-01 12:00 UTC.
inline const engine::DateTime kDeviceStart{2026, 6, 1, 12, 0, 0};

inline void PinDeviceClock(engine::testing::Headless& headless, engine::DateTime utc = kDeviceStart,
                           engine::TimeSpan utcOffset = engine::TimeSpan()) {
  headless.GetEngine().GetDeviceClock().Set(utc, utcOffset);
}

}  // namespace testsupport
