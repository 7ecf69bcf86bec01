#pragma once
// What the rules read of a stage's master row: the column pools and the rival-only numbers, the
// bingo limit and the rivals' card counts, and the test that a row can make a game at all.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "records/master/StageMasters.h"

namespace Orvessa::Game {

inline constexpr int kColumnCount = 5;     // B, I, N, G, O
inline constexpr int kColumnNumbers = 15;  // numbers of one column: 1-15, 16-30, ...
inline constexpr int kBallCount = kColumnCount * kColumnNumbers;

// Per column, in B, I, N, G, O order.
std::array<std::int32_t, kColumnCount> PoolCounts(const MstStageDto& stage);
std::array<std::int32_t, kColumnCount> RivalOnlyCounts(const MstStageDto& stage);

// Why a row cannot make a game (a column of fewer than five numbers, a column asking for more
// than its fifteen, rival card counts out of order); nothing when it can.
std::optional<std::string> StageFault(const MstStageDto& stage);

// The places that can be taken: percent of all cards, in whole numbers, at least 1. (In single
// precision 20 % of 5 cards comes out just below 1 and would truncate to no place at all.)
std::int32_t BingoLimit(std::int32_t percent, std::int32_t playerCards, std::int32_t rivalCards);

}  // namespace Orvessa::Game
