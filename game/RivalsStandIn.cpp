/*
 * Logs the number of idle rivals when there are any; an empty seat list stays silent and the pools
 * are ignored.
 */
#include "game/RivalsStandIn.h"

#include <string>

#include "engine/log/Log.h"

namespace Orvessa {

void RivalsStandIn::SetUp(const std::vector<Game::RivalSeat>& seats, const std::array<std::vector<std::int32_t>, 5>&) {
  if (!seats.empty()) {
    engine::Log::Warning("Enemy: the computer rivals are not there yet; " + std::to_string(seats.size()) +
                         " rivals sit without playing");
  }
}

}  // namespace Orvessa
