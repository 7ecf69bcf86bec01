/*
 * Two guards that take a button out of use for a time, each running its wait as a routine on its
 * own component. DelayedActiveButton starts on enabling and clears the interactable flag;
 * MultipleClickPreventer starts on a click and switches the button component off. Both count
 * scaled frame time, so a wait stands still while that time is zero.
 */
#include "foundation/controls/ButtonGuards.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace {

float ScaledFrameTime() { return engine::Engine::Current().GetTime().DeltaTime(); }

}  // namespace

void DelayedActiveButton::OnEnable() {
  engine::Button* target = button.Get();
  if (!target) {
    if (!hasLoggedMissingButton) {
      hasLoggedMissingButton = true;
      engine::Log::Error(GetGameObject().Path() + ": DelayedActiveButton has no button");
    }
    return;
  }
  target->SetInteractable(false);
  StartRoutine(ActivateAfterDelay());
}

engine::Task<> DelayedActiveButton::ActivateAfterDelay() {
  float elapsed = 0.0f;
  // Waits before adding, so the frame of enabling doesn't count: 2 s at 0.5 s a frame takes four
  // frames.
  while (elapsed < activateTime) {
    co_await engine::NextFrame();
    elapsed += ScaledFrameTime();
  }
  if (engine::Button* target = button.Get()) {
    target->SetInteractable(true);
  }
}

void MultipleClickPreventer::Awake() {
  engine::Button* target = button.Get();
  if (!target) {
    engine::Log::Error(GetGameObject().Path() + ": MultipleClickPreventer has no button");
    return;
  }
  // Keyed by this component, so the handler is registered exactly once.
  const engine::ListenerKey key = engine::KeyOf(*this);
  target->OnClick().RemoveListener(key);
  // A weak reference, so a click arriving after this component is gone does nothing.
  const engine::Ref<MultipleClickPreventer> self(this);
  target->OnClick().AddListener(key, [self] {
    if (MultipleClickPreventer* preventer = self.Get()) {
      preventer->OnClick();
    }
  });
}

void MultipleClickPreventer::OnClick() {
  if (IsActiveAndEnabled()) {
    StartRoutine(HoldBack());
  }
}

engine::Task<> MultipleClickPreventer::HoldBack() {
  // Switches the button back on however the wait ends.
  struct SwitchBackOn {
    engine::Ref<engine::Button> button;
    ~SwitchBackOn() {
      if (engine::Button* target = button.Get()) {
        target->SetEnabled(true);
      }
    }
  };
  engine::Button* target = button.Get();
  if (!target) {
    co_return;
  }
  target->SetEnabled(false);
  // Holds its own copy of the button reference, so its destructor doesn't depend on this component
  // still existing when an interrupted routine is torn down.
  const SwitchBackOn guard{button};
  float count = 0.0f;
  while (count < intervalSec) {
    count += ScaledFrameTime();  // the frame of the click counts too
    co_await engine::NextFrame();
  }
}
