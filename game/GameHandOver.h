#pragma once
// The way into a game from Home, until the home screen's ready dialog is built: writes the
// hand-over fields for the chosen card count and the account's boosts, and fetches the rivals.

#include <cstdint>

#include "engine/tasks/Task.h"

namespace Orvessa::GameHandOver {

// True when the game may start; a failed rival request has shown its dialog and answers false.
engine::Task<bool> PrepareGame(std::int32_t cardCount);

}  // namespace Orvessa::GameHandOver
