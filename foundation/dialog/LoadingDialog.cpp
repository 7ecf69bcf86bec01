/*
 * Shows and hides a dialog without animation and adds up unscaled frame time while it is open,
 * hiding it once the time-out is reached.
 */
#include "foundation/dialog/LoadingDialog.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

void LoadingDialog::Open(float timeOut) {
  timeout = timeOut;
  timeoutTimer = 0.0f;
  if (Dialog* overlay = dialog.Get()) {
    overlay->ForceOpen();
  } else {
    engine::Log::Error(GetGameObject().Path() + ": the loading overlay has no dialog");
  }
}

void LoadingDialog::Close() {
  if (Dialog* overlay = dialog.Get()) {
    overlay->ForceClose();
  }
}

bool LoadingDialog::Opened() const {
  const Dialog* overlay = dialog.Get();
  return overlay && overlay->State() == Dialog::DialogState::Open;
}

void LoadingDialog::Update() {
  if (!Opened() || timeout <= 0.0f) {
    return;
  }
  timeoutTimer += engine::Engine::Current().GetTime().UnscaledDeltaTime();
  if (timeoutTimer >= timeout) {
    // ForceClose sets the state to Close, so Opened() turns false and the count stops until the
    // next Open.
    dialog->ForceClose();
  }
}
