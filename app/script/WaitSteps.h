#pragma once
// The steps that wait on the game, each on game time:
//   wait-scene NAME  until scene NAME is active and has run its first frame (up to 120 s)
//   wait-log TEXT    until a log line contains TEXT (120 s): one written since the previous
//                    step started, after any line an earlier wait-log found
//   wait SECONDS     lets that much game time pass (a decimal number, 0 or more)

#include "app/script/StepRegistry.h"

namespace Orvessa::Script {

inline constexpr double kLongWaitSeconds = 120.0;

void AddWaitSteps(StepRegistry& steps);

}  // namespace Orvessa::Script
