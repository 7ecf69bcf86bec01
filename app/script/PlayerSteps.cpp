#include "app/script/PlayerSteps.h"

#include "app/script/UiSteps.h"
#include "app/script/WaitSteps.h"

namespace Orvessa::Script {

StepRegistry PlayerSteps() {
  StepRegistry steps;
  AddUiSteps(steps);    // tap, type, screenshot
  AddWaitSteps(steps);  // wait-scene, wait-log, wait
  // The bingo game's steps (`autoplay`, `wait-result`, a seed) go in a GameSteps.h/.cpp of
  // their own beside these, added here by one line: the reader and the player stay as they are.
  return steps;
}

}  // namespace Orvessa::Script
