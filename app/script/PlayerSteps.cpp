#include "app/script/PlayerSteps.h"

#include "app/script/GameSteps.h"
#include "app/script/UiSteps.h"
#include "app/script/WaitSteps.h"

namespace Orvessa::Script {

StepRegistry PlayerSteps() {
  StepRegistry steps;
  AddUiSteps(steps);    // tap, type, copy, paste, press, screenshot
  AddWaitSteps(steps);  // wait-scene, wait-log, wait
  AddGameSteps(steps);  // autoplay, wait-result
  return steps;
}

}  // namespace Orvessa::Script
