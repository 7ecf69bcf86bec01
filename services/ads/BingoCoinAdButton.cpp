#include "services/ads/BingoCoinAdButton.h"

#include "server/ErrorManager.h"
#include "server/OrvessaController.h"
#include "server/ServerMaintenanceException.h"

#include "foundation/data/GameData.h"
#include "foundation/dialog/LoadingManager.h"

#include "engine/tasks/Awaitables.h"

namespace Orvessa {
void BingoCoinAdButton::OnClick() {
  if (engine::GameObject* hint = finger.Get()) hint->SetActive(false);
  AdRewardGUIController* controller = adRewardGUIController.Get();
  if (!controller) return;
  const engine::Ref<BingoCoinAdButton> self(this);
  controller->OpenRewardDialog(
      nullptr,
      [self] {
        if (BingoCoinAdButton* button = self.Get()) engine::Forget(button->UpdateServerUserData());
      },
      nullptr, GetBingoCoinNum);
}

void BingoCoinAdButton::ActiveFinger(bool on) {
  if (engine::GameObject* hint = finger.Get()) hint->SetActive(on);
}

engine::Task<> BingoCoinAdButton::UpdateServerUserData() {
  return Grant(engine::Ref<BingoCoinAdButton>(this));
}

// A detached task, not a routine of the button: the coins are granted on the server once the ad
// has been watched, and the reply must reach the game's cache even when the button's screen
// closes meanwhile. It holds the button only by `self`, resolved again after the wait.
engine::Task<> BingoCoinAdButton::Grant(engine::Ref<BingoCoinAdButton> self) {
  LoadingManager::OpenOverlay(30);
  wire::Ptr<UserDataMpo> reply;
  try {
    // Made before the co_await: GCC 12 destroys a temporary argument inside its operand twice.
    auto request = OrvessaController::GetBingoCoinByAdReward(GameData::UserDto()->generate_id,
                                                             GetBingoCoinNum);
    reply = co_await request;
  } catch (const ServerMaintenanceException&) {
    LoadingManager::CloseOverlay();
    throw;
  } catch (...) {
    if (ErrorManager* errors = ErrorManager::Instance()) {
      RetryAction retry;
      if (BingoCoinAdButton* button = self.Get()) {
        retry = RetryAction::For<BingoCoinAdButton>(*button, [](BingoCoinAdButton& again) {
          engine::Forget(again.UpdateServerUserData());
        });
      }
      errors->Open(ErrorManager::Reason::CommunicationFailure, std::move(retry));
    }
    LoadingManager::CloseOverlay();
    throw;
  }
  GameData::SetUserDto(reply->userdata);
  LoadingManager::CloseOverlay();
  BingoCoinAdButton* button = self.Get();
  if (UserAssetsEffect* effect = button ? button->userAssets.Get() : nullptr) {
    engine::Forget(effect->PlayBingoCoinGetEffect(GetBingoCoinNum));
  }
}

}  // namespace Orvessa
