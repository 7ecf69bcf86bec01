/*
 * Shows or hides the full-jar effects and writes the time left to the timer labels; the two
 * methods share no state and can be called in any order.
 */
#include "shop/piggybank/PiggyBankView.h"

#include <string>

#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/time/TimeManager.h"
#include "foundation/uianim/UIAnimation.h"
#include "foundation/widgets/TimeFormatter.h"
#include "shop/piggybank/PiggyBankDialog.h"

namespace Orvessa::Shop {

void PiggyBankView::Set() {
  const bool isFull = PiggyBankDialog::IsFull();
  if (engine::GameObject* particle = uIParticle.Get()) particle->SetActive(isFull);
  if (auto* animation = uIAnimation.Get()) animation->SetEnabled(isFull);
}

void PiggyBankView::UpdateLeftTime() {
  const engine::TimeSpan left =
      GameData::NextBankResetDateTime() - TimeManager::GetServerDateTime();
  // Worked out afresh on each call: 0.4 seconds or a negative span raises it, and a later reset
  // date lowers it again.
  m_NeedUpdatePiggyBankData = left.TotalSeconds() < 1.0;
  if (m_NeedUpdatePiggyBankData) return;  // the texts keep their last value
  const std::string text = TimeFormatter::SetEnglishFormat(left);
  for (const auto& label : timerTexts) {
    if (engine::Label* live = label.Get()) live->SetText(text);
  }
}

}  // namespace Orvessa::Shop
