#pragma once
// The device's clock in local time, as the wrappers read it: for log lines, notification fire
// times and the retention window. Passed in, so that tests move it; never used for time limits,
// which run on the engine's monotonic clock.

#include "engine/time/DateTime.h"

#include <functional>

namespace Orvessa {

using LocalClock = std::function<engine::DateTime()>;

}  // namespace Orvessa
