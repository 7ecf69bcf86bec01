#pragma once
// The base of the widgets a player works: an interactable flag (a non-interactable widget
// still catches taps, so nothing under it reacts, but does nothing itself), and the colour its
// target graphic shows in the normal, pressed and disabled states.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
  bool IsInteractable() const { return m_IsInteractable; }
  void SetInteractable(bool value);
  // Interactable, live, and no canvas group above says otherwise.
  bool IsInteractableNow() const;
  bool IsPressed() const { return m_IsPressed; }

  // The graphic whose colour follows the state (none: the state shows nowhere).
  void SetTargetGraphic(Graphic* graphic);
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void ShowState();

private:
  bool m_IsInteractable = true;
  bool m_IsPressed = false;
  Ref<Graphic> m_TargetGraphic;
};

}  // namespace engine
