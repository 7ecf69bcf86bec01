#pragma once
// The installed app's version text ("1.0.0"): the build's project version, which the game
// sends with its login and purchase reports.

#include <string_view>

namespace engine {

std::string_view AppVersion();

}  // namespace engine
