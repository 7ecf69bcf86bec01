#pragma once
// The controls a player could tap right now, for the script's `tap` step: every active,
// interactable button, toggle and text field whose centre a tap would really reach (nothing
// drawn over it catches the tap first: not a dialog's backdrop, not an animating dialog's tap
// filter). The top-most open dialog's controls come first, then those of the dialogs under it,
// then the scene's.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Presentation;
}  // namespace engine

namespace Orvessa::Script {

struct TappableControl {
  engine::GameObject* object = nullptr;
  std::string label;             // the shown text of its label; empty when it has none
  engine::Vector2 screenCentre;  // pixels, y down, as a tap is queued
};

// Every active object of the running scenes (each under active parents), in drawing order:
// one drawn later lies over those before it.
std::vector<engine::GameObject*> ShownObjects(engine::Presentation& ui);

std::vector<TappableControl> FindTappableControls(engine::Presentation& ui);

// Whether a control answers to `text`: its object's name or its label's shown text.
bool AnswersTo(const TappableControl& control, std::string_view text);

// Taps the first of `controls` that answers to `text`; false when none does.
bool TapFirst(engine::Presentation& ui, const std::vector<TappableControl>& controls,
              std::string_view text);

}  // namespace Orvessa::Script
