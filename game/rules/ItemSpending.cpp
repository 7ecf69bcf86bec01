/*
 * Takes a game's used items off the account in place, kind by kind; nothing changes unless both
 * item lists exist.
 */
#include "game/rules/ItemSpending.h"

#include <algorithm>

namespace Orvessa::Game {

void SpendUsedItems(UserDto& account, const std::vector<std::int32_t>& usedItems) {
  if (!account.free_item_list || !account.paid_item_list) return;
  std::vector<std::int32_t>& free = *account.free_item_list;
  std::vector<std::int32_t>& paid = *account.paid_item_list;
  const std::size_t kinds = std::min({usedItems.size(), free.size(), paid.size()});
  for (std::size_t k = 0; k < kinds; ++k) {
    const std::int32_t used = usedItems[k];
    if (free[k] >= used) {
      free[k] -= used;
    } else {
      // Used 4 with 2 free and 5 paid: the shortfall of 2 leaves 3 paid and 0 free.
      paid[k] = std::max(0, paid[k] - (used - free[k]));
      free[k] = 0;
    }
  }
}

}  // namespace Orvessa::Game
