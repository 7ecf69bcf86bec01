#pragma once
// A scrolled list of a dialog: a clipping viewport that scrolls vertically, and its content,
// whose rows a CellLayout places.

#include <string>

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

// The list under `parent`, its rows laid out in the cells of `shape`.
Parts Make(engine::GameObject& parent, std::string name, const engine::RectLayout& area,
           const CellLayout::Shape& shape);

}  // namespace Orvessa::Home::ScrollList
