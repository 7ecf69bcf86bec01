#pragma once
// A scrolled list of a dialog: a clipping viewport that scrolls vertically, and its content,
// whose rows a CellLayout places.

#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "home/lists/CellLayout.h"

namespace engine {
class ScrollRect;
}

namespace Orvessa::Home::ScrollList {

struct Parts {
  engine::ScrollRect& scrollRect;
  engine::GameObject& content;
  CellLayout& layout;
};

// The list "ScrollView" under `parent` (the home dialogs' vertical list), its rows laid out in
// the cells of `shape`.
Parts Make(engine::GameObject& parent, const engine::RectLayout& area,
           const CellLayout::Shape& shape);

}  // namespace Orvessa::Home::ScrollList
