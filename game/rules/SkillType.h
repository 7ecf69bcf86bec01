#pragma once
// The nine skills (item kind k, 0-based, is skill value k + 1) and what each one does: which
// live cards it reaches, how many squares of each it picks and what lands there.

#include <cstdint>

namespace Orvessa::Game {

enum class SkillType : std::int32_t {
  None = 0,
  Get_Exp = 1,
  Get_Coin = 2,
  RandomMarking_1 = 3,
  RandomMarking_2 = 4,
  Marking_1 = 5,
  Marking_2 = 6,
  BingoAllAtOnce_1 = 7,
  BingoAllAtOnce_2 = 8,
  Marking_3 = 9,
};

inline constexpr int kSkillCount = 9;

// What a flying icon does to its square when it lands.
enum class SkillLanding { FreeMark, ExpSquare, CoinSquare, InstantBingo };

// Which live cards a skill reaches: each of them once in slot order, a number of uniform draws
// of one live card (the same card may be drawn again), or one live card drawn uniformly.
enum class SkillCards { EveryLiveCard, RandomDraws, OneRandomCard };

struct SkillRow {
  SkillType type;
  SkillCards cards;
  int drawsMin;  // RandomDraws: the draw count, uniform over [drawsMin, drawsMax]
  int drawsMax;
  int squaresPerCard;
  SkillLanding landing;
};

// The row of a skill; None reads as Marking_1's row and is never used.
const SkillRow& SkillRowOf(SkillType type);

// Item kind (0-based) of a skill, and back.
constexpr int KindOf(SkillType type) { return static_cast<int>(type) - 1; }
constexpr SkillType SkillOfKind(int kind) { return static_cast<SkillType>(kind + 1); }

}  // namespace Orvessa::Game
