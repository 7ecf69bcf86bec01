/*
 * Ties one game's play to its skill gauge by comparing the game's counters with the values last
 * seen. Frame turns new tap daubs into charges, rechecks changed cards, then lets the gauge step.
 * Whatever skill the gauge reports as used passes through Spend, which yields targets for the
 * caller to hand back to Land.
 */
#include "game/rules/SkillPlay.h"

namespace Orvessa::Game {

namespace {

SkillGaugeSetUp ForGame(SkillGaugeSetUp setUp, const BingoGame& game) {
  setUp.tutorial = game.IsTutorial();
  return setUp;
}

}  // namespace

// Starts from the game's current counts, so daubs and holes made before construction neither
// charge the gauge nor trigger a check.
SkillPlay::SkillPlay(BingoGame& game, const SkillGaugeSetUp& setUp, RandomSource& random)
    : m_Game(game),
      m_Random(random),
      m_Gauge(ForGame(setUp, game), random),
      m_SeenTapDaubs(game.TapDaubs()) {
  for (int card = 0; card < game.CardCount(); ++card)
    m_SeenHoles[static_cast<std::size_t>(card)] = game.CardAt(card).HoleCount();
}

SkillFrame SkillPlay::Frame(float scaledDelta, bool autoUse) {
  // Catches up one charge per daub: seen 3 and now 5 gives two charges, both before the gauge
  // steps below.
  for (; m_SeenTapDaubs < m_Game.TapDaubs(); ++m_SeenTapDaubs) m_Gauge.AddSkillGaugeMeter();
  for (int card = 0; card < m_Game.CardCount(); ++card) {
    std::int32_t& seen = m_SeenHoles[static_cast<std::size_t>(card)];
    if (m_Game.CardAt(card).HoleCount() == seen) continue;
    seen = m_Game.CardAt(card).HoleCount();
    CheckUsable(card);
  }
  SkillFrame frame;
  frame.step = m_Gauge.UpdateSkillGauge(scaledDelta, autoUse, !LiveCards(m_Game).empty());
  frame.targets = Spend(frame.step.used);
  return frame;
}

std::vector<SkillTarget> SkillPlay::Use() {
  return Spend(m_Gauge.UseSkill(!LiveCards(m_Game).empty()));
}

std::vector<SkillTarget> SkillPlay::SetAutoUse(bool autoUse) {
  return Spend(m_Gauge.SetSkillAutoUserMode(autoUse, !LiveCards(m_Game).empty()));
}

std::vector<SkillTarget> SkillPlay::Spend(SkillType used) {
  if (used == SkillType::None) return {};
  if (!m_Game.IsTutorial()) m_Game.CountUsedItem(KindOf(used));
  return PlanSkill(used, m_Game, m_Random);
}

bool SkillPlay::Land(const SkillTarget& target) {
  if (!Game::Land(m_Game, target)) return false;
  if (target.landing == SkillLanding::FreeMark || target.landing == SkillLanding::InstantBingo)
    CheckUsable(target.card);
  return true;
}

void SkillPlay::CheckUsable(int card) {
  const Card& target = m_Game.CardAt(card);
  int open = 0;
  for (int r = 0; r < Card::kSize; ++r) {
    for (int c = 0; c < Card::kSize; ++c) {
      const Square& square = target.At(r, c);
      open += !square.hole && square.kind == SquareKind::Normal ? 1 : 0;
    }
  }
  // Three open Normal squares keep the gauge usable; two end it.
  if (open <= kUnusableSquares) m_Gauge.UnusableItem();
}

}  // namespace Orvessa::Game
