#pragma once
// The skill gauge on the game screen: the meter (charging, or emptying through the cool-down),
// the drawn skill's icon, the marks for no item and for an unusable gauge, and the auto-use
// switch's state. It only shows what the rules' gauge holds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/SkillType.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

class ItemGaugeGUI final : public engine::Component {
public:
  engine::Ref<engine::Image> skillGaugeMeter;
  engine::Ref<engine::GameObject> skillIcon;
  engine::Ref<engine::Label> skillIconText;
  engine::Ref<engine::GameObject> defaultIcon;
  engine::Ref<engine::GameObject> unlimitedIcon;
  engine::Ref<engine::GameObject> itemLost;
  engine::Ref<engine::GameObject> unUsable;
  engine::Ref<engine::GameObject> autoOn;
  engine::Ref<engine::GameObject> autoOff;
  bool unlimitedItem = false;

  void Initialize();
  void SetIconOnOff(bool active);
  void SetAutoOnOff(bool autoUse);
  void UpdateGauge(float fillAmount, bool coolTime);
  void SetSkillIcon(Game::SkillType skill);
  void ResetGauge();
  void SetNoItem();
  void SetUnusable();

  float ShownFill() const { return m_Fill; }

private:
  float m_Fill = -1.0f;
  bool m_CoolTime = false;
};

}  // namespace Orvessa
