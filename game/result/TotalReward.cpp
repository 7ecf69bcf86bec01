/*
 * Copies the totals of the game's result into the panel's labels, each turned into text by
 * ResultText::Gain, and then activates the panel. Without a result it logs an error and leaves the
 * panel as it was.
 */
#include "game/result/TotalReward.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "game/result/ResultText.h"

namespace Orvessa::Result {

void TotalReward::Show() {
  const auto& result = GameManager::ResultDataUtility();
  if (!result) {
    engine::Log::Error("TotalReward: no result to show");
    return;
  }
  // A reference that yields null skips only its own label; the rest of the panel is still filled
  // and shown.
  if (engine::Label* text = totalGetExp.Get())
    text->SetText(ResultText::Gain(result->GetTotalExp()));
  if (engine::Label* text = totalGetCoin.Get())
    text->SetText(ResultText::Gain(result->GetGamePlayCoin()));
  if (engine::Label* text = totalTicket.Get())
    text->SetText(ResultText::Gain(result->GetTotalRankTicket()));
  if (engine::Label* text = totalCollectionNum.Get()) {
    text->SetText(ResultText::Gain(result->GetTotalCollectionNum(false)));
  }
  GetGameObject().SetActive(true);
  // Set either way, so a marker left on by an earlier showing goes off when this result has no
  // bonus piece.
  if (engine::GameObject* bonus = bonusObj.Get())
    bonus->SetActive(result->RewardDto().bonusCollectionDto != nullptr);
}

}  // namespace Orvessa::Result
