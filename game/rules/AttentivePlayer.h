#pragma once
// A perfectly attentive player: daubs every called number on each live card the moment it is
// out and claims every bingo it can. The scripted player's `autoplay` step, the tests and the
// benchmarks play through it.

#include "game/rules/BingoGame.h"

namespace Orvessa::Game {

// One look at the board: taps each undaubed square of a live card whose number has been called
// (a marked one first loses its mark), then claims each card that can. Answers the taps made.
int PlayAttentively(BingoGame& game);

}  // namespace Orvessa::Game
