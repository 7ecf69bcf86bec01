#pragma once
// Walks of the scripted player (`orvessa --script`) that several program tests take: a new
// player into the tutorial and back home, and past the first day's login bonus at Home.

#include <string_view>

namespace testsupport::ScriptWalks {

// From the title, a new player accepts the terms, plays the tutorial and arrives at Home, past
// its after-game panels (the level-up and the tutorial's collection piece).
inline constexpr std::string_view kNewPlayerThroughTheTutorial =
    "wait-scene Title\n"
    "tap StartButton\n"
    "tap AcceptButton\n"
    "wait-scene Game\n"
    "autoplay\n"
    "wait-result\n"
    "leave-result\n"
    "wait-scene Home\n"
    "collect-rewards\n";

// At Home on the first day, after the tutorial: the login bonus is received and closed, the
// day's free roulette is left for later, the unread news closed, the name tutorial's editor
// closed with the name as it is, and the start-up ends. (The bonus may open in the frame the
// panels before it end, so the walk waits to tap, not for its log line.)
inline constexpr std::string_view kReceiveTheFirstLoginBonus =
    "wait 1   # the first day's bonus, received\n"
    "tap ReceiveButton\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log RouletteDialog.Open   # the day's free roulette, left for later\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log NewsDialog.Open   # the news not read yet\n"
    "wait 1\n"
    "tap CloseButton\n"
    "tap OkButton   # the name tutorial's editor: the name as it is\n"
    "wait-log Home: start-up done\n";

}  // namespace testsupport::ScriptWalks
