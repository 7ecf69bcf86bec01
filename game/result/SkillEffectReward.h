#pragma once
// A result panel of what the skills' own effects earned: the coins and exp of the item rows'
// first source. Nothing earned: it ends at once without showing. Its collect button hides it and
// sets End.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "records/game/ResultRecords.h"

namespace engine {
class Label;
}  // namespace engine

namespace Orvessa::Result {

class SkillEffectReward final : public engine::Component {
public:
  engine::Ref<engine::Label> coinGetNumText;
  engine::Ref<engine::Label> expGetNumText;

  void Show(const wire::Ptr<ResultRewardDto>& rewardDto);
  void TapCollect();
  bool End() const { return m_End; }

private:
  bool m_End = false;
};

}  // namespace Orvessa::Result
