#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/Dialog.h"

// The modal overlay the screens show while they wait for an operation. It shows and hides at
// once (no animation, sound or events) and hides itself once its time-out has passed in real
// time, whatever the game's time scale, so a stuck operation never leaves the screen locked.
// The time-out tells nobody: the operation closes the overlay again when it ends.
class LoadingDialog : public engine::Component {
public:
  // Shows the overlay and restarts its count; a time-out of 0 or less never hides it.
  void Open(float timeOut);
  void Close();
  bool Opened() const;

  // Scene setting.
  engine::Ref<Dialog> dialog;

protected:
  void Update() override;

private:
  float timeout = 0.0f;
  float timeoutTimer = 0.0f;
};
