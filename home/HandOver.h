#pragma once
// What the game scene hands over to the home start-up: the account record as it stood before
// the last game's rewards (none unless Home is entered after a finished game), and the clearing
// of the hand-over once the start-up has run to its end.

#include <memory>

#include "records/account/UserDto.h"
#include "records/game/GameRecords.h"

namespace Orvessa::Home::HandOver {

std::shared_ptr<UserDto> PreUserDto();
// The hand-over fields back to "no game": done at the end of a completed start-up.
void Clear();
// What the ready dialog hands to the next game: the card count and the boosts in force.
void WriteGameStart(int cardNum, bool daubAlert, bool unlimitedTicket, bool unlimitedItem);
int TotalUserCardNum();
// The rivals of the next game.
void SetRivals(std::shared_ptr<RivalMpo> rivals);

// The tutorial's step counter (the debug panel's tutorial switch puts it back to 0).
void SetTutorialProgress(int step);

}  // namespace Orvessa::Home::HandOver
