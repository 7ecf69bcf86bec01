/*
 * Carries a reward offer from its dialog to the video. OpenRewardDialog wraps and stores the
 * caller's actions, and StartRewardAd passes them to AdVideo, so the dialog has to be opened
 * first.
 */
#include "services/ads/AdRewardGUIController.h"

#include "services/ads/AdVideo.h"

#include "foundation/dialog/LoadingManager.h"

#include "engine/ui/Label.h"

#include <string>
#include <utility>

namespace Orvessa {

void AdRewardGUIController::OpenRewardDialog(std::function<void()> close,
                                             std::function<void()> success,
                                             std::function<void()> fail, std::int32_t rewardNum) {
  const engine::Ref<AdRewardGUIController> self(this);
  closeAction = std::move(close);
  failAction = [self, fail = std::move(fail)] {
    if (fail) fail();
    // Resolved after the caller's action, which may itself have removed this controller.
    if (AdRewardGUIController* controller = self.Get()) {
      if (Dialog* failed = controller->rewardFailDialog.Get()) failed->Open(true);
      if (Dialog* confirm = controller->rewardConfirmDialog.Get()) confirm->Close();
    }
  };
  successAction = [self, success = std::move(success)] {
    if (success) success();
    if (AdRewardGUIController* controller = self.Get()) {
      if (Dialog* confirm = controller->rewardConfirmDialog.Get()) confirm->Close();
    }
  };
  if (engine::Label* label = getRewardNum.Get()) label->SetText("x" + std::to_string(rewardNum));
  if (Dialog* confirm = rewardConfirmDialog.Get()) confirm->Open(true);
}

void AdRewardGUIController::StartRewardAd() {
  // Opened before Show, which can fail at once and close the overlay before returning.
  LoadingManager::OpenOverlay(30);
  // The actions are passed as copies, so the stored ones remain for another press.
  AdVideo::Show(closeAction, successAction, failAction);
}

}  // namespace Orvessa
