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

engine::UiEvent<>& DialogWrapper::EventOf(engine::UiEvent<> Dialog::*event) {
  Dialog* wrapped = Wrapped();
  return wrapped ? wrapped->*event : m_Unwired;
}

engine::UiEvent<>& DialogWrapper::OpenStartEvent() { return EventOf(&Dialog::openStartEvent); }
engine::UiEvent<>& DialogWrapper::OpenEndEvent() { return EventOf(&Dialog::openEndEvent); }
engine::UiEvent<>& DialogWrapper::CloseStartEvent() { return EventOf(&Dialog::closeStartEvent); }
engine::UiEvent<>& DialogWrapper::CloseEndEvent() { return EventOf(&Dialog::closeEndEvent); }
