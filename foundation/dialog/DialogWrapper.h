#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "foundation/dialog/Dialog.h"

// The base of the larger dialogs: a component over one Dialog that opens it with the dialog
// sound and closes it, and lends callers the dialog's readiness tests and events. Subclasses
// add their own content and may replace how they open or close.
class DialogWrapper : public engine::Component {
public:
  // "se_dialog", then the animated open.
  virtual void Open();
  // The animated close, without sound.
  virtual void Close();

  bool IsActive() const;
  bool IsCloseEnd() const;

  engine::UiEvent<>& OpenStartEvent();
  engine::UiEvent<>& OpenEndEvent();
  engine::UiEvent<>& CloseStartEvent();
  engine::UiEvent<>& CloseEndEvent();

  // Scene setting.
  engine::Ref<Dialog> dialog;

protected:
  DialogWrapper() = default;
  // The wrapped dialog; a missing one is logged once per call and stands in as an empty one.
  Dialog* Wrapped() const;

private:
  // Listeners added while the dialog is missing land here and are never raised.
  engine::UiEvent<> m_Unwired;
};
