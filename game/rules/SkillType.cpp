/*
 * Holds the fixed table of what each skill does and looks a row up by the skill's 0-based kind.
 */
#include "game/rules/SkillType.h"

#include <array>

namespace Orvessa::Game {
namespace {

using enum SkillCards;
using enum SkillLanding;

// Rows must stay in the order of the enum values, since the lookup goes by position:
// RandomMarking_2 has value 4, so kind 3, and reads the fourth row.
constexpr std::array<SkillRow, kSkillCount> kRows{{
    {SkillType::Get_Exp, EveryLiveCard, 0, 0, 1, ExpSquare},
    {SkillType::Get_Coin, EveryLiveCard, 0, 0, 1, CoinSquare},
    {SkillType::RandomMarking_1, RandomDraws, 1, 2, 1, FreeMark},
    {SkillType::RandomMarking_2, RandomDraws, 3, 4, 1, FreeMark},
    {SkillType::Marking_1, EveryLiveCard, 0, 0, 1, FreeMark},
    {SkillType::Marking_2, EveryLiveCard, 0, 0, 2, FreeMark},
    {SkillType::BingoAllAtOnce_1, OneRandomCard, 0, 0, 1, InstantBingo},
    {SkillType::BingoAllAtOnce_2, EveryLiveCard, 0, 0, 1, InstantBingo},
    {SkillType::Marking_3, EveryLiveCard, 0, 0, 3, FreeMark},
}};

}  // namespace

const SkillRow& SkillRowOf(SkillType type) {
  const int kind = KindOf(type);
  return kRows[kind >= 0 && kind < kSkillCount ? static_cast<std::size_t>(kind) : 4];
}

}  // namespace Orvessa::Game
