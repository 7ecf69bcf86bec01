#pragma once
// A panel behind a modal dialog that catches every tap, so that nothing under it reacts. It
// draws its colour (clear by default: only the catching shows) and raises its event for a tap
// on it, for dialogs that close on a tap outside.

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ModalBlocker final : public Graphic, public PointerClickHandler {
public:
  ModalBlocker() { SetColor(Color::Clear()); }
  UiEvent<>& OnTap() { return m_OnTap; }
  void OnPointerClick(PointerEventData& event) override {
    event.used = true;
    m_OnTap.Invoke();
  }
  void Populate(const DrawContext& context) override;

private:
  UiEvent<> m_OnTap;
};

}  // namespace engine
