/*
 * Polls the back key on each update to open the wrapped dialog; quitting is passed straight to the
 * engine's application.
 */
#include "foundation/dialog/AppQuitDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Presentation.h"

namespace Orvessa {

void AppQuitDialog::OnClickQuitButton() { engine::Engine::Current().GetApplication().Quit(); }

void AppQuitDialog::Update() {
  // HasCurrent comes first so that Current is not called without a presentation.
  if (!engine::Presentation::HasCurrent() ||
      !engine::Presentation::Current().GetEvents().WasBackPressed()) {
    return;
  }
  if (Dialog* wrapped = dialog.Get(); wrapped && !wrapped->IsActive()) {
    wrapped->Open(true);
  }
}

}  // namespace Orvessa
