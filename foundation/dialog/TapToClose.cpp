#include "foundation/dialog/TapToClose.h"

#include "foundation/sound/SoundManager.h"

namespace Orvessa {

void TapToClose::OnPointerClick(engine::PointerEventData& event) {
  // The engine's pointers are touches (the mouse plays a finger), so every click is a primary
  // one.
  (void)event;
  if (allOff || !close) {
    return;
  }
  if (Dialog* target = dialog.Get()) {
    SoundManager::PlaySe("se_button_neg");
    target->Close();
  }
}

}  // namespace Orvessa
