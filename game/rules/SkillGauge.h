#pragma once
// The skill gauge of one game: correct daubs earn fill, the shown fill moves toward it by a
// fixed step every frame, a skill is drawn as soon as the fill first moves, a full gauge is used
// (at once with auto-use, else held until the player uses it) and a 5-second cool-down follows,
// during which daubs earn nothing. Owned items are spent one per use and counted for the report.
//
// Side states: with no item owned and no unlimited-item boost the gauge never charges; once a
// card is nearly full (UnusableItem) it stays empty for the rest of the game. Neither applies in
// the tutorial, whose gauge always draws Marking_3 and spends no item.

#include <array>
#include <cstdint>
#include <optional>

#include "game/rules/Gacha.h"
#include "game/rules/RandomSource.h"
#include "game/rules/SkillType.h"

namespace Orvessa::Game {

// The unlimited-item boost's tier weights (tier 4 is the commonest grade, tier 1 the rarest).
struct TierWeights {
  std::int32_t tier4 = 1;
  std::int32_t tier3 = 1;
  std::int32_t tier2 = 1;
  std::int32_t tier1 = 1;
};

struct SkillGaugeSetUp {
  std::array<std::int32_t, kSkillCount> haveItems{};  // per kind: items owned
  bool unlimitedItem = false;
  TierWeights weights;  // read only under the boost
  // The tutorial's gauge works without items, always draws Marking_3 and spends nothing.
  bool tutorial = false;
};

// What the gauge shows.
enum class GaugeView { NoItem, Unusable, Cooling, Charging };

// What one gauge step did, for the presentation.
struct GaugeStep {
  SkillType drawn = SkillType::None;  // a skill was drawn this frame (its icon goes up)
  bool chargeCompleted = false;       // the gauge filled (the sound plays once per fill)
  SkillType used = SkillType::None;   // auto-use used it this frame
};

class SkillGauge {
public:
  static constexpr float kCoolTime = 5.0f;
  static constexpr float kDaubFill = 0.334f;          // three daubs fill the gauge (1.002)
  static constexpr float kRatioSpeed = 0.008333334f;  // per frame: 1/120

  SkillGauge(const SkillGaugeSetUp& setUp, RandomSource& random);

  // A correct daub: more fill earned, unless the cool-down runs.
  void AddSkillGaugeMeter();
  // One frame in Play. anyLiveCard: whether a use now would reach a card.
  GaugeStep UpdateSkillGauge(float scaledDelta, bool autoUse, bool anyLiveCard);
  // Draws the next skill (uniform over the owned kinds; by tier weights under the boost).
  SkillType SetNextSkill();
  // Uses the drawn skill: spends one item of its kind, resets the gauge, starts the cool-down.
  // A use with nothing to use (the gauge not full, no skill) or no live card spends nothing and
  // answers None.
  SkillType UseSkill(bool anyLiveCard);
  // Switching auto-use on while the gauge is full uses it at once.
  SkillType SetSkillAutoUserMode(bool autoUse, bool anyLiveCard);
  // A card is nearly full: the gauge stays empty for the rest of the game (with an item or the
  // boost).
  void UnusableItem();

  bool CanUse() const { return m_Ratio >= 1.0f && m_Skill != SkillType::None; }
  GaugeView View() const;
  // The meter's fill: the cool-down left over 5 while it runs, else the shown fill.
  float Fill() const;
  float Ratio() const { return m_Ratio; }
  float RatioPlus() const { return m_RatioPlus; }
  float CoolTimer() const { return m_CoolTimer; }
  SkillType Skill() const { return m_Skill; }
  bool IsUsable() const { return m_UsableItem; }
  const std::array<std::int32_t, kSkillCount>& HaveItems() const { return m_HaveItems; }
  const std::array<std::int32_t, kSkillCount>& UsedItems() const { return m_UsedItems; }

private:
  bool HasAnyItem() const;
  // The no-item and unusable states apply (not under the boost, not in the tutorial).
  bool ItemsLimit() const { return !m_UnlimitedItem && !m_Tutorial; }

  RandomSource& m_Random;
  bool m_UnlimitedItem = false;
  bool m_Tutorial = false;
  TierWeights m_Weights;
  std::array<std::int32_t, kSkillCount> m_HaveItems{};
  std::array<std::int32_t, kSkillCount> m_UsedItems{};
  float m_Ratio = 0.0f;
  float m_RatioPlus = 0.0f;
  float m_CoolTimer = -1.0f;
  SkillType m_Skill = SkillType::None;
  bool m_UsableItem = true;
  bool m_PlayChargeSound = false;
};

}  // namespace Orvessa::Game
