/*
 * Shows the exp and coins credited to two kinds of item, or ends at once when both sums are zero.
 * A caller shows it and then polls End, which is set on either path.
 */
#include "game/result/SkillEffectReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "foundation/sound/SoundManager.h"
#include "game/ResultDataUtility.h"
#include "game/result/ResultText.h"

namespace Orvessa::Result {

void SkillEffectReward::Show(const wire::Ptr<ResultRewardDto>& rewardDto) {
  // Default game data is enough here, as the panel asks only for reward sums.
  const ResultDataUtility result({}, rewardDto);
  const std::int32_t exp = result.GetExpSum(
      GetExpDtoType::Item, static_cast<std::int32_t>(GetExpDtoIdType::ItemTypeID::ExpItem));
  const std::int32_t coins = result.GetCoinSum(
      GetCoinDtoType::Item, static_cast<std::int32_t>(GetCoinDtoIdType::ItemTypeID::CoinItem));
  // One sum above zero is enough to show the panel; the other then reads "+0".
  if (exp == 0 && coins == 0) {
    m_End = true;
    return;
  }
  if (engine::Label* text = coinGetNumText.Get()) text->SetText(ResultText::Gain(coins));
  if (engine::Label* text = expGetNumText.Get()) text->SetText(ResultText::Gain(exp));
  GetGameObject().SetActive(true);
  SoundManager::PlaySe("se_result_icon");
}

void SkillEffectReward::TapCollect() {
  GetGameObject().SetActive(false);
  m_End = true;
}

}  // namespace Orvessa::Result
