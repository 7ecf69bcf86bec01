#pragma once
// One thing the player did, as a backend reports it: pointer (mouse or touch) presses, moves
// and releases in screen pixels (y down, origin at the top-left), the back key, typed text.
// The UI's event system turns these into clicks and drags on widgets.

#include <string>

#include "engine/math/Vector.h"

namespace engine {

enum class InputKind { PointerDown, PointerMove, PointerUp, Back, TextInput, Backspace, Submit };

struct InputEvent {
  InputKind kind = InputKind::PointerDown;
  Vector2 position;   // pointer kinds
  int pointerId = 0;  // pointer kinds
  std::string text;   // TextInput, UTF-8
};

}  // namespace engine
