/*
 * Walks a weight table to pick a key, and draws an item by giving each item of the tier a weight
 * of 1.
 */
#include "game/rules/Gacha.h"

#include <algorithm>
#include <cstdint>

#include "records/item/ItemConfig.h"

namespace Orvessa::Game::Gacha {

std::int32_t GetGachaResult(const WeightTable& table, RandomSource& random) {
  if (table.empty()) return -1;
  std::int64_t sum = 0;
  for (const auto& [key, weight] : table) sum += weight;
  if (sum <= 0) return table.back().first;
  std::int64_t a =
      random.Range(0, static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX)));
  // Each weight is a span of the draw. With weights 5, 3, 2 and a draw of 6, the first step leaves
  // 1, which is below 3, so the second key wins; a weight of 0 is never picked here.
  for (const auto& [key, weight] : table) {
    if (a < weight) return key;
    a -= weight;
  }
  return table.back().first;
}

std::optional<ItemDto> GetItemGachaResult(std::int32_t tierId, RandomSource& random) {
  WeightTable table;
  for (const ItemDto& item : ItemConfig::ItemList()) {
    if (item.tier == tierId) table.emplace_back(item.id, 1);
  }
  const std::int32_t id = GetGachaResult(table, random);
  for (const ItemDto& item : ItemConfig::ItemList()) {
    if (item.id == id) return item;
  }
  return std::nullopt;
}

}  // namespace Orvessa::Game::Gacha
