/*
 * Gives each active child with a RectTransform the next grid slot, then sets the content's height
 * from the number of slots used. Slots are counted afresh on each call, so a child hidden since
 * the last one leaves no gap.
 */
#include "home/lists/CellLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Orvessa::Home {

void CellLayout::Arrange() {
  const auto& [columns, cellSize, spacing, padding] = shape;
  const int perRow = std::max(1, columns);
  int index = 0;
  const engine::GameObject& content = GetGameObject();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    const engine::GameObject& child = content.Child(i);
    if (!child.IsActiveSelf()) continue;
    engine::RectTransform* cell = engine::RectTransform::Of(child);
    if (!cell) continue;
    const int row = index / perRow;
    const int column = index % perRow;
    ++index;
    const float y = -(padding + static_cast<float>(row) * (cellSize.y + spacing.y));
    if (perRow == 1) {
      // Anchored to both top corners, so the width is relative to the content: -2 * padding leaves
      // the padding free on either side.
      cell->SetLayout({{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-2 * padding, cellSize.y}});
    } else {
      const float x = padding + static_cast<float>(column) * (cellSize.x + spacing.x);
      cell->SetLayout({{0, 1}, {0, 1}, {0, 1}, {x, y}, cellSize});
    }
  }
  if (engine::RectTransform* area = engine::RectTransform::Of(content)) {
    // Rounds up so that a part-filled row counts: 5 cells in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (index + perRow - 1) / perRow;
    const float height = rows == 0 ? 0.0f
                                   : 2 * padding + static_cast<float>(rows) * cellSize.y +
                                         static_cast<float>(rows - 1) * spacing.y;
    area->SetSizeDelta({area->SizeDelta().x, height});
  }
}

}  // namespace Orvessa::Home
