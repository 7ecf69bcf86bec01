#pragma once
// Walks of the scripted player (`orvessa --script`) that several program tests take: a new
// player into the tutorial and back home, and past the first day's login bonus at Home.

#include <string_view>

namespace testsupport::ScriptWalks {

// From the title, a new player accepts the terms, plays the tutorial and arrives at Home.
inline constexpr std::string_view kNewPlayerThroughTheTutorial =
    "wait-scene Title\n"
    "tap StartButton\n"
    "tap AcceptButton\n"
    "wait-scene Game\n"
    "autoplay\n"
    "wait-result\n"
    "leave-result\n"
    "wait-scene Home\n";

// At Home on the first day: the login bonus is received and closed, the day's free roulette
// is left for later, and the start-up ends.
inline constexpr std::string_view kReceiveTheFirstLoginBonus =
    "wait-log LoginBonusDialog.Open   # the first day's bonus, received\n"
    "wait 1\n"
    "tap ReceiveButton\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log RouletteDialog.Open   # the day's free roulette, left for later\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log Home: start-up done\n";

}  // namespace testsupport::ScriptWalks
