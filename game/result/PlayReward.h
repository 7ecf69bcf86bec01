#pragma once
// A result panel of what the daubs and the skills used earned: the marks and skills counted, the
// coins and exp of the marks and the exp of the skills used. Nothing to show (no mark, no skill
// used): it ends at once without showing. Its collect button hides it and sets End.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"

namespace engine {
class Label;
}  // namespace engine

namespace Orvessa::Result {

class PlayReward final : public engine::Component {
public:
  engine::Ref<engine::Label> totalMarkText;
  engine::Ref<engine::Label> markRewardCoinText;
  engine::Ref<engine::Label> markRewardExpText;
  engine::Ref<engine::Label> totalUseSkillText;
  engine::Ref<engine::Label> skillUseRewardExpText;

  void Show(const GameDataMpo& gameDataMpo, const wire::Ptr<ResultRewardDto>& rewardDto);
  void TapCollect();
  bool End() const { return m_End; }

private:
  bool m_End = false;
};

}  // namespace Orvessa::Result
