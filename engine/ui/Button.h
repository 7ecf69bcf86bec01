#pragma once
// A button: raises its click event on a tap (press and release on it) or a submit, when it is
// interactable and live. Switching the component off makes it ignore taps without touching its
// interactable flag.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
  UiEvent<>& OnClick() { return m_OnClick; }

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override;

private:
  UiEvent<> m_OnClick;
};

}  // namespace engine
