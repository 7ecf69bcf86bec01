#pragma once
// The account as it stood before a game's rewards, less the items the game used.

#include <cstdint>
#include <vector>

#include "records/account/UserDto.h"

namespace Orvessa::Game {

// Takes each kind's used count from the free items first and the shortfall from the paid ones.
// A paid count never goes below 0, even when a report claims more than the account held.
void SpendUsedItems(UserDto& account, const std::vector<std::int32_t>& usedItems);

}  // namespace Orvessa::Game
