/*
 * Forwards opening, closing, state tests and events to the wrapped dialog, which is looked up
 * afresh on every call. When it is gone, commands do nothing, tests answer false and the event
 * accessors hand out a private event instead.
 */
#include "foundation/dialog/DialogWrapper.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

Dialog* DialogWrapper::Wrapped() const {
  Dialog* wrapped = dialog.Get();
  if (!wrapped) {
    engine::Log::Error(GetGameObject().Path() + ": the dialog wrapper has no dialog");
  }
  return wrapped;
}

void DialogWrapper::Open() {
  if (Dialog* wrapped = Wrapped()) {
    wrapped->Open(true);
  }
}

void DialogWrapper::Close() {
  if (Dialog* wrapped = Wrapped()) {
    wrapped->Close();
  }
}

bool DialogWrapper::IsActive() const {
  const Dialog* wrapped = Wrapped();
  return wrapped && wrapped->IsActive();
}

bool DialogWrapper::IsCloseEnd() const {
  const Dialog* wrapped = Wrapped();
  return wrapped && wrapped->IsCloseEnd();
}

// The choice is made at the call, so listeners added to the fallback do not move to a dialog
// assigned later.
engine::UiEvent<>& DialogWrapper::OpenStartEvent() {
  Dialog* wrapped = Wrapped();
  return wrapped ? wrapped->openStartEvent : m_Unwired;
}

engine::UiEvent<>& DialogWrapper::OpenEndEvent() {
  Dialog* wrapped = Wrapped();
  return wrapped ? wrapped->openEndEvent : m_Unwired;
}

engine::UiEvent<>& DialogWrapper::CloseStartEvent() {
  Dialog* wrapped = Wrapped();
  return wrapped ? wrapped->closeStartEvent : m_Unwired;
}

engine::UiEvent<>& DialogWrapper::CloseEndEvent() {
  Dialog* wrapped = Wrapped();
  return wrapped ? wrapped->closeEndEvent : m_Unwired;
}
