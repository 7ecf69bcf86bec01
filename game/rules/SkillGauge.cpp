/*
 * Daubs raise the target m_RatioPlus, each UpdateSkillGauge call moves m_Ratio toward it, and
 * UseSkill clears both and starts m_CoolTimer. View and UpdateSkillGauge test the blocking states
 * in the same order: no item, unusable, cooling. While one of them holds, UpdateSkillGauge returns
 * before any charging. m_Skill keeps the drawn skill until it is used.
 */
#include "game/rules/SkillGauge.h"

#include <numeric>
#include <vector>

namespace Orvessa::Game {

SkillGauge::SkillGauge(const SkillGaugeSetUp& setUp, RandomSource& random)
    : m_Random(random),
      m_UnlimitedItem(setUp.unlimitedItem),
      m_Tutorial(setUp.tutorial),
      m_Weights(setUp.weights),
      m_HaveItems(setUp.haveItems) {}

bool SkillGauge::HasAnyItem() const {
  return std::accumulate(m_HaveItems.begin(), m_HaveItems.end(), 0) > 0;
}

void SkillGauge::AddSkillGaugeMeter() {
  if (m_CoolTimer > 0.0f) return;
  m_RatioPlus += kDaubFill;
}

GaugeView SkillGauge::View() const {
  if (ItemsLimit() && !HasAnyItem()) return GaugeView::NoItem;
  if (ItemsLimit() && !m_UsableItem) return GaugeView::Unusable;
  if (m_CoolTimer > 0.0f) return GaugeView::Cooling;
  return GaugeView::Charging;
}

float SkillGauge::Fill() const {
  switch (View()) {
    case GaugeView::NoItem:
    case GaugeView::Unusable:
      return 0.0f;
    case GaugeView::Cooling:
      // Runs down from 1 to 0: 2.5 seconds left shows 0.5.
      return m_CoolTimer / kCoolTime;
    case GaugeView::Charging:
      break;
  }
  return m_Ratio;
}

GaugeStep SkillGauge::UpdateSkillGauge(float scaledDelta, bool autoUse, bool anyLiveCard) {
  GaugeStep step;
  if (ItemsLimit() && !HasAnyItem()) return step;
  if (ItemsLimit() && !m_UsableItem) {
    m_Ratio = 0.0f;
    return step;
  }
  if (m_CoolTimer > 0.0f) {
    // Re-arms the sound for the next fill.
    m_PlayChargeSound = false;
    m_CoolTimer -= scaledDelta;
    return step;
  }
  // The exact comparison works because the clamp at the end assigns the target itself. From empty,
  // one daub's 0.334 takes 41 steps of 1/120.
  if (m_Ratio == m_RatioPlus) return step;
  m_Ratio += kRatioSpeed;
  if (m_Skill == SkillType::None) {
    m_Skill = SetNextSkill();
    step.drawn = m_Skill;
  }
  if (m_Ratio >= 1.0f) {
    if (!m_PlayChargeSound) {
      step.chargeCompleted = true;
      m_PlayChargeSound = true;
    }
    m_Ratio = m_RatioPlus;
    if (autoUse) step.used = UseSkill(anyLiveCard);
  }
  if (m_Ratio >= m_RatioPlus) m_Ratio = m_RatioPlus;
  return step;
}

SkillType SkillGauge::SetNextSkill() {
  if (m_Tutorial) return SkillType::Marking_3;
  if (m_UnlimitedItem) {
    const Gacha::WeightTable tiers{
        {4, m_Weights.tier4}, {3, m_Weights.tier3}, {2, m_Weights.tier2}, {1, m_Weights.tier1}};
    const std::optional<ItemDto> item =
        Gacha::GetItemGachaResult(Gacha::GetGachaResult(tiers, m_Random), m_Random);
    return item ? static_cast<SkillType>(item->id) : SkillType::None;
  }
  // Kinds are equally likely whatever their counts: with 9 of one and 1 of another, each has a
  // chance of 1/2.
  std::vector<int> owned;
  for (int kind = 0; kind < kSkillCount; ++kind) {
    if (m_HaveItems[static_cast<std::size_t>(kind)] > 0) owned.push_back(kind);
  }
  if (owned.empty()) return SkillType::None;
  return SkillOfKind(
      owned[static_cast<std::size_t>(m_Random.Range(0, static_cast<std::int32_t>(owned.size())))]);
}

SkillType SkillGauge::UseSkill(bool anyLiveCard) {
  if (!CanUse() || !anyLiveCard) return SkillType::None;
  const SkillType used = m_Skill;
  if (!m_Tutorial) {
    const auto kind = static_cast<std::size_t>(KindOf(used));
    m_HaveItems[kind] -= 1;
    m_UsedItems[kind] += 1;
  }
  // Clearing the skill along with the fill makes the next step that moves the gauge draw a new
  // one.
  m_RatioPlus = 0.0f;
  m_Ratio = 0.0f;
  m_Skill = SkillType::None;
  m_CoolTimer = kCoolTime;
  return used;
}

SkillType SkillGauge::SetSkillAutoUserMode(bool autoUse, bool anyLiveCard) {
  return autoUse && m_Ratio >= 1.0f ? UseSkill(anyLiveCard) : SkillType::None;
}

// Nothing sets the flag back, and under the boost or in the tutorial it does not stop the
// charging.
void SkillGauge::UnusableItem() {
  if (m_UnlimitedItem || HasAnyItem()) m_UsableItem = false;
}

}  // namespace Orvessa::Game
