#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

// The click sound of a control: a click or a submit on its object plays `sound`, unless the
// watched control is disabled or not interactable.
class TapSound : public engine::Component,
                 public engine::PointerClickHandler,
                 public engine::SubmitHandler {
public:
  void OnPointerClick(engine::PointerEventData& event) override;
  void OnSubmit() override;

  // The control it watches; unset, every tap plays.
  engine::Ref<engine::Selectable> selectable;
  std::string sound = "se_button_pos";

private:
  void Play() const;
};
