/*
 * Keeps a widget's interactable and pressed flags and passes the matching tint to its target
 * graphic. Each change to a flag or to the graphic ends in ShowState, which works the tint out
 * afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
  m_IsInteractable = value;
  ShowState();
}

bool Selectable::IsInteractableNow() const {
  return m_IsInteractable && IsActiveAndEnabled() && CanvasGroup::IsInteractableAt(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  m_TargetGraphic = graphic;
  ShowState();
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
  if (!IsInteractableNow()) return;
  m_IsPressed = true;
  ShowState();
}

// Clears the press without checking interactability, so a widget disabled while held does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData& /*event*/) {
  m_IsPressed = false;
  ShowState();
}

void Selectable::OnEnable() { ShowState(); }

void Selectable::OnDisable() {
  m_IsPressed = false;
  ShowState();
}

void Selectable::ShowState() {
  Graphic* graphic = m_TargetGraphic.Get();
  if (!graphic) return;
  // Disabled wins over pressed, so switching the flag off during a press shows at once.
  const Color& tint = !m_IsInteractable ? disabledColor : m_IsPressed ? pressedColor : normalColor;
  graphic->SetStateTint(tint);
}

}  // namespace engine
