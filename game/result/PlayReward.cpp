/*
 * Works out what marks and used skills earned from the records passed in, through a
 * ResultDataUtility that lives only for the call, and not from the one GameManager holds. End
 * turns true either on the collect tap or straight from Show, so a caller can wait on it in both
 * cases.
 */
#include "game/result/PlayReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "foundation/sound/SoundManager.h"
#include "game/ResultDataUtility.h"
#include "game/result/ResultText.h"

namespace Orvessa::Result {
namespace {

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void PlayReward::Show(const GameDataMpo& gameDataMpo, const wire::Ptr<ResultRewardDto>& rewardDto) {
  const ResultDataUtility result(gameDataMpo, rewardDto);
  const std::int32_t marks = result.GetMarkNum();
  const std::int32_t used = result.GetTotalUseItem();
  // Both counts must be zero to skip the panel: 0 marks with 2 skills used still shows it, with
  // "=0" for the marks.
  if (marks == 0 && used == 0) {
    m_End = true;
    return;
  }
  // The id is passed as a plain integer and has meaning only within its type, so Mark has to go
  // with Card and UseItem with Item.
  const auto markCoin = result.GetCoinSum(
      GetCoinDtoType::Card, static_cast<std::int32_t>(GetCoinDtoIdType::CardTypeID::Mark));
  const auto markExp = result.GetExpSum(
      GetExpDtoType::Card, static_cast<std::int32_t>(GetExpDtoIdType::CardTypeID::Mark));
  const auto skillExp = result.GetExpSum(
      GetExpDtoType::Item, static_cast<std::int32_t>(GetExpDtoIdType::ItemTypeID::UseItem));
  SetText(totalMarkText, ResultText::Count(marks));
  SetText(totalUseSkillText, ResultText::Count(used));
  SetText(markRewardCoinText, ResultText::Gain(markCoin));
  SetText(markRewardExpText, ResultText::Gain(markExp));
  SetText(skillUseRewardExpText, ResultText::Gain(skillExp));
  GetGameObject().SetActive(true);
  SoundManager::PlaySe("se_result_icon");
}

void PlayReward::TapCollect() {
  GetGameObject().SetActive(false);
  m_End = true;
}

}  // namespace Orvessa::Result
