/*
 * Fills three counts from the finished game's result and makes one badge per ranked card by
 * writing each place into the template and copying it. End is the signal a waiting sequence polls,
 * so it is set by the tap and also when there is no result.
 */
#include "game/result/PlayResult.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "game/result/ResultText.h"

namespace Orvessa::Result {

void PlayResult::Show() {
  const auto& result = GameManager::ResultDataUtility();
  if (!result) {
    engine::Log::Error("PlayResult: no result to show");
    m_End = true;
    return;
  }
  if (engine::Label* text = bingoNumText.Get())
    text->SetText(ResultText::Count(result->GetBingoNum()));
  if (engine::Label* text = markNumText.Get())
    text->SetText(ResultText::Count(result->GetMarkNum()));
  if (engine::Label* text = itemUseNumText.Get())
    text->SetText(ResultText::Count(result->GetTotalUseItem()));
  engine::GameObject* base = rankBase.Get();
  for (const auto& card : result->GetRankSortedCard()) {
    // Calling an empty std::function would throw, so without a copier or a template the panel
    // shows no badges.
    if (!base || !copyRankBase) break;
    // The copy keeps the text it was made with, so the badges show the places in order.
    if (engine::Label* text = rankText.Get()) text->SetText(ResultText::Place(card->place));
    engine::GameObject& badge = copyRankBase(*base);
    badge.SetActive(true);
    m_Badges.emplace_back(badge);
  }
  // The template is hidden last, once the copies are made; each copy was switched on by itself.
  if (base) base->SetActive(false);
  GetGameObject().SetActive(true);
}

void PlayResult::Tap() {
  GetGameObject().SetActive(false);
  m_End = true;
}

}  // namespace Orvessa::Result
