/*
 * Defines the item table, each row giving id, tier, name key and description.
 */
#include "records/item/ItemConfig.h"

namespace Orvessa {

const std::vector<ItemDto>& ItemConfig::ItemList() {
  // Row order matters: id 4 stays at index 3, matching the per-item arrays.
  static const std::vector<ItemDto> kList = {
      {1, 4, "item_1", "経験値獲得"},
      {2, 4, "item_2", "コイン獲得"},
      {3, 4, "item_3", "ランダムマーキングLv1"},
      {4, 3, "item_4", "ランダムマーキングLv2"},
      {5, 3, "item_5", "マーキングLv1"},
      {6, 2, "item_6", "マーキングLv2"},
      {7, 2, "item_7", "一発BINGOLv1"},
      {8, 1, "item_8", "一発BINGOLv2"},
      {9, 1, "item_9", "マーキングLv3"},
  };
  return kList;
}

}  // namespace Orvessa
