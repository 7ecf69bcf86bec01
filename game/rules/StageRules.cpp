/*
 * Reads a stage's master row for the rules: the per-column number counts, a check that the row is
 * playable, and the number of bingo places. StageFault reports the first problem it meets, column
 * by column before the card counts and the percentage.
 */
#include "game/rules/StageRules.h"

#include <algorithm>

namespace Orvessa::Game {

std::array<std::int32_t, kColumnCount> PoolCounts(const MstStageDto& stage) {
  return {stage.b_num, stage.i_num, stage.n_num, stage.g_num, stage.o_num};
}

std::array<std::int32_t, kColumnCount> RivalOnlyCounts(const MstStageDto& stage) {
  return {stage.b_cpu_add_num, stage.i_cpu_add_num, stage.n_cpu_add_num, stage.g_cpu_add_num,
          stage.o_cpu_add_num};
}

std::optional<std::string> StageFault(const MstStageDto& stage) {
  static constexpr const char* kColumns = "BINGO";
  const auto pools = PoolCounts(stage);
  const auto rivalOnly = RivalOnlyCounts(stage);
  for (int c = 0; c < kColumnCount; ++c) {
    const std::string column(1, kColumns[c]);
    if (pools[c] < 5) {
      return "column " + column + " has " + std::to_string(pools[c]) +
             " numbers, fewer than a card's five";
    }
    // Pool and rival-only numbers share one column's fifteen: 12 and 3 fit, 12 and 4 are refused.
    if (rivalOnly[c] < 0 || pools[c] + rivalOnly[c] > kColumnNumbers) {
      return "column " + column + " asks for " + std::to_string(pools[c] + rivalOnly[c]) +
             " of its " + std::to_string(kColumnNumbers) + " numbers";
    }
  }
  if (stage.rivals_card_min < 0 || stage.rivals_card_max < stage.rivals_card_min) {
    return "rival cards " + std::to_string(stage.rivals_card_min) + " to " +
           std::to_string(stage.rivals_card_max);
  }
  if (stage.bingo_limit_percent < 0) {
    return "bingo limit of " + std::to_string(stage.bingo_limit_percent) + " %";
  }
  return std::nullopt;
}

std::int32_t BingoLimit(std::int32_t percent, std::int32_t playerCards, std::int32_t rivalCards) {
  // Multiplies in 64 bits before the whole-number division, which rounds down: 30 % of 7 cards is
  // 210 / 100 = 2. 10 % of 5 gives 0, raised to 1 below.
  const std::int64_t places = static_cast<std::int64_t>(percent) * (playerCards + rivalCards) / 100;
  return static_cast<std::int32_t>(std::max<std::int64_t>(1, places));
}

}  // namespace Orvessa::Game
