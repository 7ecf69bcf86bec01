#pragma once
// The home start-up's waits for what a step opened: a dialog becomes active, then it is closed.
// A dialog that is not there (the feature is not built, or the scene lost it) has nothing open
// and the wait ends at once; leaving the scene ends the routine that waits.

#include "engine/core/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/Dialog.h"

namespace Orvessa::Home::HomeWaits {

// Until the dialog is active, then until it is no longer active.
inline engine::Task<> UntilShownAndHidden(engine::Ref<Dialog> dialog) {
  co_await engine::WaitUntil([dialog] { return !dialog || dialog->IsActive(); });
  co_await engine::WaitUntil([dialog] { return !dialog || !dialog->IsActive(); });
}

// Until the dialog is active, then until its close animation has ended.
inline engine::Task<> UntilShownAndCloseEnded(engine::Ref<Dialog> dialog) {
  co_await engine::WaitUntil([dialog] { return !dialog || dialog->IsActive(); });
  co_await engine::WaitUntil([dialog] { return !dialog || dialog->IsCloseEnd(); });
}

}  // namespace Orvessa::Home::HomeWaits
