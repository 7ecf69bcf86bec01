/*
 * Turns an error reason and an optional retry into the texts and buttons of one dialog, and
 * handles the taps on those buttons. Open stores the action, lets SetDialog derive the display
 * from it, then opens the dialog. A request that meets a running close animation waits in
 * pendingOpen until Update passes it to Open again.
 */
#include "server/ErrorManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/localization/Localization.h"
#include "foundation/transition/SceneTransitionManager.h"

#include <string_view>

namespace Orvessa {
namespace {

constexpr std::string_view kTitleScene = "Title";

bool IsTitleScene() {
  return engine::Engine::Current().GetScenes().ActiveSceneName() == kTitleScene;
}

void SetText(const engine::Ref<engine::Label>& label, std::string_view key) {
  if (engine::Label* shown = label.Get()) shown->SetText(Localization::GetText(key));
}

}  // namespace

void ErrorManager::Update() {
  if (pendingOpen && !IsClosing()) {
    PendingOpen pending = std::move(*pendingOpen);
    // Emptied before Open runs, so the request is replayed once and a reset afterwards cannot wipe
    // a request parked during the call.
    pendingOpen.reset();
    Open(pending.reason, std::move(pending.retryAction));
  }
}

bool ErrorManager::IsClosing() const {
  const Dialog* dialog = errorDialog.Get();
  // A missing dialog counts as not closing, so Open reaches its error log instead of parking the
  // request.
  return dialog && dialog->State() == Dialog::DialogState::Close && dialog->IsAnime();
}

void ErrorManager::Open(Reason reason, RetryAction action) {
  if (IsClosing()) {
    // One slot, so a later request overwrites the parked one. retryAction stays as it was until
    // the replay.
    pendingOpen = PendingOpen{reason, std::move(action)};
    return;
  }
  // Must come before SetDialog, which tests retryAction for the description and the retry button.
  // An empty action clears the previous one.
  retryAction = std::move(action);
  SetDialog(reason);
  if (Dialog* dialog = errorDialog.Get()) {
    dialog->Open(true);
  } else {
    engine::Log::Error("ErrorManager: the error dialog is missing");
  }
}

void ErrorManager::SetDialog(Reason reason) {
  const bool isTitle = IsTitleScene();
  switch (reason) {
    case Reason::Maintenance:
      SetText(errorTitleText, "error_maintenance");
      SetText(errorDescriptionText,
              isTitle ? "error_maintenance_text_title" : "error_maintenance_text");
      break;
    case Reason::CommunicationFailure:
      SetText(errorTitleText, "error_comm");
      SetText(errorDescriptionText, retryAction ? "error_comm_text" : "error_comm_text_return");
      break;
  }
  SetText(titleButtonText, isTitle ? "close" : "return_to_title");
  if (engine::Button* retry = retryButton.Get()) {
    // Maintenance hides the button even if the caller passed an action, though the action stays
    // stored.
    retry->GetGameObject().SetActive(reason != Reason::Maintenance &&
                                     static_cast<bool>(retryAction));
  }
}

void ErrorManager::OnClickTitleButton() {
  if (!IsTitleScene()) {
    // Forced: the way back to the title wins over any change that runs.
    if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
      transitions->StartTransition(kTitleScene, true);
    }
  }
  if (Dialog* dialog = errorDialog.Get()) dialog->Close();
}

void ErrorManager::OnClickRetryButton() {
  // Closed before the action runs: if the action opens the dialog again, a later ForceClose would
  // shut the new one.
  if (Dialog* dialog = errorDialog.Get()) dialog->ForceClose();
  // Tapping retry keeps the action: the next Open replaces it.
  if (!retryAction.Run())
    engine::Log::Warning("ErrorManager: リトライ先のオブジェクトは既に破棄されています");
}

}  // namespace Orvessa
