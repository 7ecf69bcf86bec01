#pragma once
// The steps that work the game's UI as a player would:
//   tap TEXT         taps the control named or labelled TEXT (TappableControls.h), waiting up
//                    to 10 s of game time for one to be tappable
//   type TEXT        enters TEXT into the text field that has focus (tap it first)
//   copy NAME        keeps the text that the shown field or label named NAME holds, as a player
//                    who reads it off the screen (a transfer ID) to enter it elsewhere
//   paste            enters the text kept by the last `copy` into the text field that has focus
//   press KEY        presses a key of the device: Escape (the back key)
//   screenshot FILE  writes the next frame as a PNG (a headless run then draws offscreen)

#include "app/script/StepRegistry.h"

namespace Orvessa::Script {

inline constexpr double kTapWaitSeconds = 10.0;

void AddUiSteps(StepRegistry& steps);

}  // namespace Orvessa::Script
