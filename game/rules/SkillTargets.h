#pragma once
// Where a used skill lands: the live cards it reaches and the squares it picks on each, by the
// skill table, and the landing of one flying icon on its square.

#include <vector>

#include "game/rules/BingoGame.h"
#include "game/rules/RandomSource.h"
#include "game/rules/SkillType.h"

namespace Orvessa::Game {

struct SkillTarget {
  int card = -1;
  int row = -1;
  int column = -1;
  SkillLanding landing = SkillLanding::FreeMark;

  friend bool operator==(const SkillTarget&, const SkillTarget&) = default;
};

struct SquarePick {
  int row;
  int column;
  friend bool operator==(const SquarePick&, const SquarePick&) = default;
};

// The played cards whose bingo has not been claimed, in slot order.
std::vector<int> LiveCards(const BingoGame& game);

// Up to `count` different squares of the card that are undaubed and of kind Normal, drawn
// uniformly among those left and not in `taken`; fewer when fewer are eligible.
std::vector<SquarePick> SelectNormalRandomBlock(const Card& card, int count, RandomSource& random,
                                                const std::vector<SquarePick>& taken = {});

// The landings of one use of the skill on the game as it stands (empty without a live card).
std::vector<SkillTarget> PlanSkill(SkillType type, const BingoGame& game, RandomSource& random);

// One icon lands: a free mark, an exp or coin square, or an instant-bingo square. False when the
// square had meanwhile been daubed or its card ended (nothing changes then).
bool Land(BingoGame& game, const SkillTarget& target);

}  // namespace Orvessa::Game
