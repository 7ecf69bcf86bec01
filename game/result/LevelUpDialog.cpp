/*
 * Adds up the rewards of the levels gained, shows them, and hands the same totals to the gain
 * effects when the panel closes. Show must run before Close, because CloseRoutine plays whatever
 * totals Show stored. End turns true after both effects have finished, not when the button is
 * tapped.
 */
#include "game/result/LevelUpDialog.h"

#include <numeric>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/sound/SoundManager.h"
#include "game/result/ResultText.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa::Result {

void LevelUpDialog::Show(const ResultRewardDto& rewardDto, const UserDto& preUserData) {
  const auto& user = GameData::UserDto();
  if (engine::Label* text = preLevelText.Get()) text->SetText(std::to_string(preUserData.level));
  // Without a current account the old level stands in, so both labels show the same number.
  if (engine::Label* text = afterLevelText.Get())
    text->SetText(std::to_string(user ? user->level : preUserData.level));
  // The totals start from zero so that a repeated Show does not add to the previous one.
  getItemNum = 0;
  getBingoCoinNum = 0;
  if (rewardDto.expLevelUpRewardDtos) {
    for (const auto& level : *rewardDto.expLevelUpRewardDtos) {
      if (!level) continue;
      // Amounts are summed over items and levels alike: {1, 2} at one level and {3} at the next
      // give 6.
      if (level->get_item)
        getItemNum += std::accumulate(level->get_item->begin(), level->get_item->end(), 0);
      getBingoCoinNum += level->get_ticekt;
    }
  }
  if (engine::Label* text = getSkillNumText.Get()) text->SetText(ResultText::Gain(getItemNum));
  if (engine::Label* text = getBingoCoinNumText.Get())
    text->SetText(ResultText::Gain(getBingoCoinNum));
  engine::Log::Info("LevelUpDialog: level " + std::to_string(preUserData.level) + " to " +
                    std::to_string(user ? user->level : preUserData.level));
  if (Dialog* shown = dialog.Get()) shown->Open(false);
  SoundManager::PlaySe("se_level_up");
}

void LevelUpDialog::Close() {
  if (m_IsClosing) return;  // one close, whatever the taps
  m_IsClosing = true;
  StartRoutine(CloseRoutine());
}

engine::Task<> LevelUpDialog::CloseRoutine() {
  if (Dialog* shown = dialog.Get()) shown->Close();
  if (UserAssetsEffect* effect = userAssetsEffect.Get()) {
    co_await effect->PlayBingoCoinGetEffect(getBingoCoinNum);
  }
  // The reference is looked up again because the effect object may have gone while the coin effect
  // was awaited.
  if (UserAssetsEffect* effect = userAssetsEffect.Get()) {
    co_await effect->PlayItemGetEffect(getItemNum);
  }
  m_End = true;
}

}  // namespace Orvessa::Result
