#pragma once
// The rows of a list that is filled again and again reuse their objects by position: a fill
// hides every row, then takes the row at each position it shows, making one with the list's
// maker where the list has none there yet, and shows it. The surplus stays hidden.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Orvessa::ReusedRows {

template <class Row>
void HideAll(const std::vector<engine::Ref<Row>>& rows) {
  for (const auto& row : rows) {
    if (Row* live = row.Get()) live->GetGameObject().SetActive(false);
  }
}

// The row at `position`, made as needed; null when there is no maker or the row is gone.
template <class Row>
Row* At(std::vector<engine::Ref<Row>>& rows, std::size_t position,
        const std::function<Row&()>& make) {
  while (rows.size() <= position) {
    if (!make) return nullptr;
    rows.emplace_back(make());
  }
  return rows[position].Get();
}

}  // namespace Orvessa::ReusedRows
