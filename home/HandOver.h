#pragma once
// The hand-over fields of the game scene as Home reads and writes them: after a game the
// account record as it stood before the game's rewards and the game's results, cleared once the
// home start-up has run to its end; before a game the card count, the boosts and the rivals.

#include <memory>

#include "records/account/UserDto.h"
#include "records/game/GameRecords.h"

namespace Orvessa {
class ResultDataUtility;
}

namespace Orvessa::Home::HandOver {

std::shared_ptr<UserDto> PreUserDto();
// The last game's report and rewards (none unless Home is entered after a finished game).
std::shared_ptr<ResultDataUtility> ResultData();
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
