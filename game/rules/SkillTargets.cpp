/*
 * Plans where a used skill's icons go and later applies them one by one. PlanSkill takes the live
 * cards, chooses which the skill reaches by its table row, and draws squares on each with
 * SelectNormalRandomBlock. It leaves the game untouched; only Land changes it, so a planned square
 * may no longer accept its icon when that arrives.
 */
#include "game/rules/SkillTargets.h"

#include <algorithm>

namespace Orvessa::Game {

std::vector<int> LiveCards(const BingoGame& game) {
  std::vector<int> live;
  for (int card = 0; card < game.CardCount(); ++card) {
    if (!game.CardAt(card).IsEnded()) live.push_back(card);
  }
  return live;
}

std::vector<SquarePick> SelectNormalRandomBlock(const Card& card, int count, RandomSource& random,
                                                const std::vector<SquarePick>& taken) {
  std::vector<SquarePick> eligible;
  for (int r = 0; r < Card::kSize; ++r) {
    for (int c = 0; c < Card::kSize; ++c) {
      const Square& square = card.At(r, c);
      const SquarePick pick{r, c};
      if (square.hole || square.kind != SquareKind::Normal) continue;
      if (std::find(taken.begin(), taken.end(), pick) != taken.end()) continue;
      eligible.push_back(pick);
    }
  }
  std::vector<SquarePick> picks;
  // Draws without replacement: a picked square leaves the list, so no square comes twice. With 2
  // eligible squares and a count of 3 the loop stops at 2 picks.
  while (static_cast<int>(picks.size()) < count && !eligible.empty()) {
    const auto k =
        static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(eligible.size())));
    picks.push_back(eligible[k]);
    eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return picks;
}

namespace {

// The tutorial's Marking_3: on each live card, the first square (row by row) holding each of the
// tutorial's mark numbers; a number the card does not hold marks nothing.
std::vector<SkillTarget> PlanTutorialMarks(const BingoGame& game, const std::vector<int>& live,
                                           const std::vector<std::int32_t>& marks) {
  std::vector<SkillTarget> targets;
  for (const int card : live) {
    for (const std::int32_t number : marks) {
      const Card& dealt = game.CardAt(card);
      bool found = false;
      for (int r = 0; r < Card::kSize && !found; ++r) {
        for (int c = 0; c < Card::kSize && !found; ++c) {
          // Matches on the number alone; daubed squares and other kinds are not skipped here,
          // unlike in the random pick.
          if (dealt.At(r, c).number != number) continue;
          targets.push_back({card, r, c, SkillLanding::FreeMark});
          found = true;
        }
      }
    }
  }
  return targets;
}

}  // namespace

std::vector<SkillTarget> PlanSkill(SkillType type, const BingoGame& game, RandomSource& random) {
  const std::vector<int> live = LiveCards(game);
  std::vector<SkillTarget> targets;
  // Must come before the draws below, which index into the live list and need at least one card.
  if (live.empty() || type == SkillType::None) return targets;
  // Fixed tutorial marks replace the table row for this skill, and this path draws nothing from
  // the random source.
  if (type == SkillType::Marking_3 && game.TutorialSkillMarks())
    return PlanTutorialMarks(game, live, *game.TutorialSkillMarks());
  const SkillRow& row = SkillRowOf(type);

  std::vector<int> reached;
  switch (row.cards) {
    case SkillCards::EveryLiveCard:
      reached = live;
      break;
    case SkillCards::RandomDraws:
      // The draw count is rolled once, in the loop's initialiser. Each draw then picks among all
      // live cards, so a single live card drawn 4 times appears 4 times in the list.
      for (int draws = random.RangeInclusive(row.drawsMin, row.drawsMax); draws > 0; --draws) {
        reached.push_back(live[static_cast<std::size_t>(
            random.Range(0, static_cast<std::int32_t>(live.size())))]);
      }
      break;
    case SkillCards::OneRandomCard:
      reached.push_back(
          live[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(live.size())))]);
      break;
  }

  for (const int card : reached) {
    // A card drawn again picks squares the earlier draws of this use left.
    std::vector<SquarePick> taken;
    // Rebuilt from the targets planned so far, because the game itself does not change during
    // planning and would still show those squares as free.
    for (const SkillTarget& target : targets) {
      if (target.card == card) taken.push_back({target.row, target.column});
    }
    for (const SquarePick& pick :
         SelectNormalRandomBlock(game.CardAt(card), row.squaresPerCard, random, taken)) {
      targets.push_back({card, pick.row, pick.column, row.landing});
    }
  }
  return targets;
}

bool Land(BingoGame& game, const SkillTarget& target) {
  switch (target.landing) {
    case SkillLanding::FreeMark:
      return game.LandFree(target.card, target.row, target.column);
    case SkillLanding::ExpSquare:
      return game.LandKind(target.card, target.row, target.column, SquareKind::Get_Exp);
    case SkillLanding::CoinSquare:
      return game.LandKind(target.card, target.row, target.column, SquareKind::Get_Coin);
    case SkillLanding::InstantBingo:
      return game.LandKind(target.card, target.row, target.column, SquareKind::Bingo);
  }
  return false;
}

}  // namespace Orvessa::Game
