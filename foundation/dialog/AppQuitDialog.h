#pragma once

#include "foundation/dialog/DialogWrapper.h"

namespace Orvessa {

// The quit confirmation: the device's back key opens it (with the dialog sound) when it is not
// already shown, and its quit button ends the app at once. The scene binds its closing control.
class AppQuitDialog final : public DialogWrapper {
public:
  void OnClickQuitButton();

protected:
  void Update() override;
};

}  // namespace Orvessa
