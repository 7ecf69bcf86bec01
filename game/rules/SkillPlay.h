#pragma once
// The skills of one game against its rules: the player's correct daubs charge the gauge, a used
// skill spends its item (counted into the report) and answers where its icons are to land, and
// each landing goes to the rules. A card left with at most two undaubed Normal squares after a
// daub or a landing makes the gauge unusable for the rest of the game.
//
// The scene flies the icons and calls Land when each arrives; tests call it at once.

#include <array>
#include <vector>

#include "game/rules/BingoGame.h"
#include "game/rules/SkillGauge.h"
#include "game/rules/SkillTargets.h"

namespace Orvessa::Game {

struct SkillFrame {
  GaugeStep step;
  std::vector<SkillTarget> targets;  // the landings of a skill used this frame
};

class SkillPlay {
public:
  // A card with at most this many undaubed Normal squares ends the gauge's use.
  static constexpr int kUnusableSquares = 2;

  // `game` and `random` must outlive this.
  SkillPlay(BingoGame& game, const SkillGaugeSetUp& setUp, RandomSource& random);

  // One frame in Play.
  SkillFrame Frame(float scaledDelta, bool autoUse);
  // The player uses a full gauge; nothing when it is not full or no card is live.
  std::vector<SkillTarget> Use();
  // The auto-use switch; switched on while the gauge is full, it uses it at once.
  std::vector<SkillTarget> SetAutoUse(bool autoUse);
  // An icon has arrived on its square.
  bool Land(const SkillTarget& target);

  const SkillGauge& Gauge() const { return m_Gauge; }

private:
  std::vector<SkillTarget> Spend(SkillType used);
  void CheckUsable(int card);

  BingoGame& m_Game;
  RandomSource& m_Random;
  SkillGauge m_Gauge;
  std::int32_t m_SeenTapDaubs = 0;
  std::array<std::int32_t, BingoGame::kMaxCards> m_SeenHoles{};
};

}  // namespace Orvessa::Game
