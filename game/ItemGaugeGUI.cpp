/*
 * Draws the gauge state it is handed by switching objects on and off and filling the meter. The
 * last fill and cool-down flag are kept, so a repeated update leaves the meter alone. Set
 * unlimitedItem before Initialize, which uses it to pick the icon.
 */
#include "game/ItemGaugeGUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/localization/Localization.h"
#include "game/GamePalette.h"

namespace Orvessa {
void ItemGaugeGUI::Initialize() {
  SetIconOnOff(true);
  UpdateGauge(0.0f, false);
}

void ItemGaugeGUI::SetIconOnOff(bool active) {
  engine::SetActive(unlimitedIcon, unlimitedItem && active);
  engine::SetActive(defaultIcon, !unlimitedItem && active);
}

void ItemGaugeGUI::SetAutoOnOff(bool autoUse) {
  engine::SetActive(autoOn, autoUse);
  engine::SetActive(autoOff, !autoUse);
}

void ItemGaugeGUI::UpdateGauge(float fillAmount, bool coolTime) {
  // Cleared ahead of the early return, so the no-item mark goes away even when fill and flag are
  // unchanged.
  engine::SetActive(itemLost, false);
  // m_Fill starts at -1, so Initialize's update to 0 gets through and paints the meter.
  if (fillAmount == m_Fill && coolTime == m_CoolTime) return;
  m_Fill = fillAmount;
  m_CoolTime = coolTime;
  if (engine::Image* meter = skillGaugeMeter.Get()) {
    meter->SetColor(coolTime ? GamePalette::kGaugeCoolDown : GamePalette::kGaugeCharge);
    meter->SetFillAmount(fillAmount);
  }
}

void ItemGaugeGUI::SetSkillIcon(Game::SkillType skill) {
  if (engine::Label* text = skillIconText.Get()) {
    text->SetText(Localization::GetText("item_" + std::to_string(static_cast<int>(skill))));
  }
  engine::SetActive(skillIcon, true);
  // Hides both resting icons while a drawn skill is shown; ResetGauge brings the right one back.
  SetIconOnOff(false);
}

void ItemGaugeGUI::ResetGauge() {
  UpdateGauge(0.0f, false);
  engine::SetActive(skillIcon, false);
  SetIconOnOff(true);
}

void ItemGaugeGUI::SetNoItem() { engine::SetActive(itemLost, true); }

void ItemGaugeGUI::SetUnusable() {
  engine::SetActive(itemLost, false);
  engine::SetActive(unUsable, true);
  ResetGauge();
}

}  // namespace Orvessa
