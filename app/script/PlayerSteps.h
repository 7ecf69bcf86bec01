#pragma once
// Every step a player script may use: the registry the program reads scripts with.

#include "app/script/StepRegistry.h"

namespace Orvessa::Script {

StepRegistry PlayerSteps();

}  // namespace Orvessa::Script
