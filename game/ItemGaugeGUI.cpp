#include "game/ItemGaugeGUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/localization/Localization.h"
#include "game/GamePalette.h"

namespace Orvessa {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* shown = object.Get(); shown && shown->IsActiveSelf() != active)
    shown->SetActive(active);
}

}  // namespace

void ItemGaugeGUI::Initialize() {
  SetIconOnOff(true);
  UpdateGauge(0.0f, false);
}

void ItemGaugeGUI::SetIconOnOff(bool active) {
  Show(unlimitedIcon, unlimitedItem && active);
  Show(defaultIcon, !unlimitedItem && active);
}

void ItemGaugeGUI::SetAutoOnOff(bool autoUse) {
  Show(autoOn, autoUse);
  Show(autoOff, !autoUse);
}

void ItemGaugeGUI::UpdateGauge(float fillAmount, bool coolTime) {
  Show(itemLost, false);
  if (fillAmount == m_Fill && coolTime == m_CoolTime) return;
  m_Fill = fillAmount;
  m_CoolTime = coolTime;
  if (engine::Image* meter = skillGaugeMeter.Get()) {
    meter->SetColor(coolTime ? GamePalette::kGaugeCoolDown
                             : GamePalette::kGaugeCharge);
    meter->SetFillAmount(fillAmount);
  }
}

void ItemGaugeGUI::SetSkillIcon(Game::SkillType skill) {
  if (engine::Label* text = skillIconText.Get()) {
    text->SetText(Localization::GetText("item_" + std::to_string(static_cast<int>(skill))));
  }
  Show(skillIcon, true);
  SetIconOnOff(false);
}

void ItemGaugeGUI::ResetGauge() {
  UpdateGauge(0.0f, false);
  Show(skillIcon, false);
  SetIconOnOff(true);
}

void ItemGaugeGUI::SetNoItem() { Show(itemLost, true); }

void ItemGaugeGUI::SetUnusable() {
  Show(itemLost, false);
  Show(unUsable, true);
  ResetGauge();
}

}  // namespace Orvessa
