/*
 * Steps through the places won with an index into a copied card list: Show fills the list, SetUI
 * draws the entry at the index, and TapToNext moves on or finishes. The rewards are looked up by
 * place in GameManager's result at each step, so that result must outlive the panel's use.
 */
#include "game/result/RankReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "foundation/sound/SoundManager.h"
#include "game/GameManager.h"
#include "game/result/ResultText.h"

namespace Orvessa::Result {

void RankReward::Show() {
  const auto& result = GameManager::ResultDataUtility();
  if (!result || !result->IsBingoExist()) {
    // Finishing here sets End, so the sequence waiting on this panel moves on.
    Finish();
    return;
  }
  rankList = result->GetRankSortedCard();
  index = 0;
  SetUI();
}

void RankReward::SetUI() {
  const auto& result = GameManager::ResultDataUtility();
  if (!result || index < 0 || index >= static_cast<int>(rankList.size())) return;
  const std::int32_t place = rankList[static_cast<std::size_t>(index)]->place;
  // Playing from time 0 restarts the animation for every place, not just the first.
  if (engine::Animator* animator = resultRankReward.Get())
    animator->Play("ResultRankRewardAnimation", 0.0f);
  if (engine::Label* text = rank.Get()) text->SetText(ResultText::Place(place));
  if (engine::Label* text = totalGetCoin.Get())
    text->SetText(ResultText::Gain(result->GetRankCoin(place)));
  if (engine::Label* text = totalGetExp.Get())
    text->SetText(ResultText::Gain(result->GetRankExp(place)));
  if (engine::Label* text = totalTicket.Get())
    text->SetText(ResultText::Gain(result->GetRankTicket(place)));
  if (engine::Label* text = getCollectionNum.Get()) {
    // The label shows how many pieces the place brought, not which ones.
    text->SetText(
        ResultText::Gain(static_cast<std::int32_t>(result->GetRankCollection(place).size())));
  }
  GetGameObject().SetActive(true);
  SoundManager::PlaySe("se_result_icon");
}

void RankReward::TapToNext() {
  // With two places, the first tap moves the index from 0 to 1 and redraws; the second makes it 2,
  // past the end, and finishes.
  ++index;
  if (index < static_cast<int>(rankList.size())) {
    SetUI();
  } else {
    Finish();
  }
}

std::int32_t RankReward::ShownPlace() const {
  // Before Show the list is empty, so index 0 is already past its end and the answer is 0.
  if (m_End || index >= static_cast<int>(rankList.size())) return 0;
  return rankList[static_cast<std::size_t>(index)]->place;
}

void RankReward::Finish() {
  m_End = true;
  GetGameObject().SetActive(false);
}

}  // namespace Orvessa::Result
