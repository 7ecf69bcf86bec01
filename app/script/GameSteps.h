#pragma once
// The bingo game's steps of the scripted player: `autoplay`, a perfectly attentive player who
// daubs every called number on each card as soon as it is called and claims every bingo, until
// the game has ended (`autoplay SECONDS`: only that long); and `wait-result`, which waits until
// the game's report has been answered.

#include "app/script/StepRegistry.h"

namespace Orvessa::Script {

void AddGameSteps(StepRegistry& steps);

}  // namespace Orvessa::Script
