#pragma once

#include "records/item/ItemDto.h"
#include "records/wire/Types.h"

#include <cstddef>
#include <vector>

namespace Orvessa {

// The static table of the nine item kinds. Its size fixes the length of every per-item int32
// array of the records: entry i of such an array belongs to the item with id i + 1.
class ItemConfig {
public:
  static constexpr std::size_t kItemCount = 9;

  // Built once, on first use; rows in id order.
  static const std::vector<ItemDto>& ItemList();

  // A new per-item vector of zeros, as record constructors create it.
  static wire::IntArray ZeroPerItem() { return std::vector<std::int32_t>(kItemCount, 0); }
};

}  // namespace Orvessa
