#include "title/account/DataTransferSuccessDialog.h"

#include "engine/core/Engine.h"
#include "foundation/localization/Localization.h"
#include "foundation/transition/SceneTransitionManager.h"

namespace Orvessa::Title {

void DataTransferSuccessDialog::Open() {
  isTitle = engine::Engine::Current().GetScenes().ActiveSceneName() == "Title";
  if (engine::Label* label = text.Get()) {
    label->SetText(Localization::GetText(isTitle ? "transfer_success_text_title" : "transfer_success_text"));
  }
  if (engine::Label* label = titleButtonText.Get()) {
    label->SetText(Localization::GetText(isTitle ? "close" : "return_to_title"));
  }
  DialogWrapper::Open();
}

void DataTransferSuccessDialog::OnClickTitleButton() {
  if (!isTitle) {
    if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
      transitions->StartTransition("Title", false);
    }
  }
  Close();
}

}  // namespace Orvessa::Title
