/*
 * Tells the player that the takeover worked, with wording and a button that depend on the active
 * scene. Open works out the scene once and keeps it in isTitle; the texts and the later click both
 * follow that flag, so the button does what its caption said.
 */
#include "title/account/DataTransferSuccessDialog.h"

#include "engine/core/Engine.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/transition/SceneTransitionManager.h"

namespace Orvessa::Title {

void DataTransferSuccessDialog::Open() {
  // In "Title" the text keys are transfer_success_text_title and close; in another scene they are
  // transfer_success_text and return_to_title.
  isTitle = engine::Engine::Current().GetScenes().ActiveSceneName() == "Title";
  if (engine::Label* label = text.Get()) {
    label->SetText(
        Localization::GetText(isTitle ? "transfer_success_text_title" : "transfer_success_text"));
  }
  if (engine::Label* label = titleButtonText.Get()) {
    label->SetText(Localization::GetText(isTitle ? "close" : "return_to_title"));
  }
  DialogWrapper::Open();
}

void DataTransferSuccessDialog::OnClickTitleButton() {
  if (!isTitle) {
    // Without a transition manager no scene change starts, and the dialog just closes.
    if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
      transitions->StartTransition("Title", false);
    }
  }
  Close();
}

DataTransferSuccessDialog& DataTransferSuccessDialog::Build(engine::GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "DataTransferSuccessDialog", DialogAnimation::A,
                                         SceneBuilding::kNoticeSize);
  auto& success = SceneBuilding::AddWrapper<DataTransferSuccessDialog>(parts);
  // Both texts depend on the scene the dialog opens in; Open sets them.
  success.text = &SceneBuilding::MakeLabel(
      parts.panel, "Message", engine::RectLayout::Centred({0, 60}, {520, 200}),
      {.fontSize = SceneBuilding::Palette::Type::Message, .wrap = true});
  engine::Button& titleButton = SceneBuilding::MakeButton(
      parts.panel, "TitleButton",
      engine::RectLayout::Centred({0, -120}, SceneBuilding::kWideButtonSize),
      {.onClick = SceneBuilding::Bind(success, &DataTransferSuccessDialog::OnClickTitleButton)});
  // The caption label is kept in its own Ref because Open rewrites it each time.
  success.titleButtonText = &SceneBuilding::CaptionOf(titleButton);
  return success;
}

}  // namespace Orvessa::Title
