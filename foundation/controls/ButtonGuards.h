#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Button;
}

// Holds a button back for a while each time the component is enabled (a dialog's button that
// must not take the tap that opened it): non-interactable at once, interactable again once the
// summed scaled frame times reach `activateTime`. Disabling the component stops the wait and
// leaves the button held back until the next enabling.
class DelayedActiveButton : public engine::Component {
public:
  engine::Ref<engine::Button> button;
  float activateTime = 2.0f;

protected:
  void OnEnable() override;

private:
  engine::Task<> ActivateAfterDelay();
  bool hasLoggedMissingButton = false;
};

// Ignores hasty second taps: each click switches the button's component off (its interactable
// look stays) for `intervalSec` of scaled time. A wait cut short (the object hidden or
// destroyed) switches the button back on, so it is never left dead.
class MultipleClickPreventer : public engine::Component {
public:
  engine::Ref<engine::Button> button;
  float intervalSec = 0.5f;

protected:
  void Awake() override;

private:
  void OnClick();
  engine::Task<> HoldBack();
};
