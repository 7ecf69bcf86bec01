#pragma once
// The home screen's piggy-bank icon: its full-jar effects and the countdown to the jar's weekly
// reset on the server clock. Once the countdown has run out it raises NeedUpdatePiggyBankData,
// which the home start-up's reset task waits for.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace Sorvane::Coffee::Transition {
class UIAnimation;
}

namespace Orvessa::Shop {

class PiggyBankView : public engine::Component {
public:
  // Scene settings; the effects may be absent.
  std::vector<engine::Ref<engine::Label>> timerTexts;
  engine::Ref<engine::GameObject> uIParticle;
  engine::Ref<Sorvane::Coffee::Transition::UIAnimation> uIAnimation;

  void Set();
  // Called every frame by the home screen once the home data is in.
  void UpdateLeftTime();
  bool NeedUpdatePiggyBankData() const { return m_NeedUpdatePiggyBankData; }

private:
  bool m_NeedUpdatePiggyBankData = false;
};

}  // namespace Orvessa::Shop
