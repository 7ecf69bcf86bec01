/*
 * Fills a reward pop-up and, when it closes, runs the gain effect for its kind in a detached task,
 * so Close returns while the effect may still be playing. Open stores the amount and kind that
 * CloseAndPlay reads later.
 */
#include "home/effects/ReceiveDialog.h"

#include "engine/tasks/Awaitables.h"
#include "foundation/widgets/RewardWidgets.h"
#include "home/HomeManager.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa {

void ReceiveDialog::Open(UserAssetsType assetsType, std::int32_t assetsVolume) {
  if (assetsVolume <= 0) return;
  volume = assetsVolume;
  type = assetsType;
  if (GetItemNode* node = getItem.Get()) node->Initailzie(GetContentSprite(type), volume);
  CloseEnd = false;
  DialogWrapper::Open();
}

void ReceiveDialog::Close() { engine::Forget(CloseAndPlay()); }

engine::Task<> ReceiveDialog::CloseAndPlay() {
  DialogWrapper::Close();
  // The effect can outlast the dialog, so CloseEnd is raised through this handle, which gives null
  // once the dialog is gone.
  const engine::Ref<ReceiveDialog> self(*this);
  const std::int32_t shown = volume;
  const UserAssetsType kind = type;
  // With no effect object nothing is awaited and CloseEnd rises at once, so an opener that polls
  // it is not left waiting.
  if (UserAssetsEffect* effect = userAssetsEffect.Get()) {
    if (kind == UserAssetsType::Coin) {
      co_await effect->PlayCoinGetEffect(shown);
    } else if (kind == UserAssetsType::Ticket) {
      co_await effect->PlayBingoCoinGetEffect(shown);
    } else {
      co_await effect->PlayItemGetEffect(shown);
    }
  }
  if (ReceiveDialog* live = self.Get()) live->CloseEnd = true;
}

engine::SpritePtr ReceiveDialog::GetContentSprite(UserAssetsType assetsType) {
  Home::HomeManager* home = Home::HomeManager::Instance();
  if (!home) return nullptr;
  const auto kind = static_cast<std::int32_t>(assetsType);
  // Relies on Item1 to Item9 being consecutive values; the value itself is the icon number.
  if (kind >= static_cast<std::int32_t>(UserAssetsType::Item1) &&
      kind <= static_cast<std::int32_t>(UserAssetsType::Item9)) {
    return home->GetIconRareSprite(kind);
  }
  if (assetsType == UserAssetsType::Coin) return home->GetSprite(Home::AtlasType::UI, "icon_coin");
  if (assetsType == UserAssetsType::Ticket)
    return home->GetSprite(Home::AtlasType::UI, "icon_bingocoin");
  return nullptr;
}

}  // namespace Orvessa
