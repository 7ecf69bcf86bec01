#pragma once
// Script steps (orvessa --script) that several program tests walk alike.

namespace testsupport {

// A new player from the title through the tutorial's game to the end of the first home
// start-up: the terms, the game and its result screens, the first day's login bonus (received)
// and the name tutorial's editor (the name kept).
inline constexpr const char* kNewPlayerToHome =
    "wait-scene Title\n"
    "tap StartButton\n"
    "tap AcceptButton\n"
    "wait-scene Game\n"
    "autoplay\n"
    "wait-result\n"
    "leave-result\n"
    "wait-scene Home\n"
    "wait-log LoginBonusDialog.Open   # the first day's bonus, received\n"
    "wait 1\n"
    "tap ReceiveButton\n"
    "wait 1\n"
    "tap CloseButton\n"
    "tap OkButton   # the name tutorial's editor: the name as it is\n"
    "wait-log Home: start-up done\n";

}  // namespace testsupport
