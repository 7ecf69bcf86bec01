#pragma once
// Weighted draws: a key of a weight table with probability weight / sum, and one item of a
// tier, all items of the tier equally likely.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/rules/RandomSource.h"
#include "records/item/ItemDto.h"

namespace Orvessa::Game::Gacha {

// Keys with their weights, in the order they are walked.
using WeightTable = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A key drawn by weight; -1 for an empty table. A table whose weights sum to 0 or less answers
// its last key.
std::int32_t GetGachaResult(const WeightTable& table, RandomSource& random);

// One item of the catalogue of that tier; none when the tier has no item.
std::optional<ItemDto> GetItemGachaResult(std::int32_t tierId, RandomSource& random);

}  // namespace Orvessa::Game::Gacha
