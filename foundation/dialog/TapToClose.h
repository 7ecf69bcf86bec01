#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/dialog/Dialog.h"

namespace Orvessa {

// Closes a dialog when its own object is clicked with the primary pointer button (a backdrop,
// a close mark), with the "se_button_neg" sound. Scene settings switch it off.
class TapToClose final : public engine::Component, public engine::PointerClickHandler {
public:
  bool allOff = false;
  engine::Ref<Dialog> dialog;
  bool close = true;

  void OnPointerClick(engine::PointerEventData& event) override;
};

}  // namespace Orvessa
