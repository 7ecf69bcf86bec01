#pragma once
// Places the active children of a scroll view's content in rows of cells, in sibling order,
// from the top, and sizes the content to hold them: the hidden rows of a reused list take no
// room. One column stretches its cells across the content. Arranges every frame after the
// updates, and at once when asked (a list filled this frame that is scrolled to at once).

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Orvessa::Home {

class CellLayout final : public engine::Component {
public:
  struct Shape {
    int columns = 1;
    engine::Vector2 cellSize{0, 100};  // the width counts only with more than one column
    engine::Vector2 spacing{0, 10};
    float padding = 10;
  };

  // Scene setting.
  Shape shape;

  void Arrange();

protected:
  void LateUpdate() override { Arrange(); }
};

}  // namespace Orvessa::Home
