/*
 * Raises the same click event for taps and submits, only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& event) {
  if (!IsInteractableNow()) return;
  event.used = true;
  m_OnClick.Invoke();
}

void Button::OnSubmit() {
  if (IsInteractableNow()) m_OnClick.Invoke();
}

}  // namespace engine
