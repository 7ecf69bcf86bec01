/*
 * Shows the stored transfer ID beside a password the server has just accepted. ShowInPlaceOf is
 * the common ending of the setting and password change dialogs: it closes the menu and the entry
 * dialog, then opens this one. The ID comes from SaveData, so it must be stored before Open; the
 * password is passed in, and this class keeps it only as the field's text.
 */
#include "title/account/DataTransferSettingSuccessDialog.h"

#include <string>

#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "title/account/DataTransferProcessSelectDialog.h"

namespace Orvessa::Title {

// A field whose Ref is empty is skipped, and the dialog still opens with the other one filled.
void DataTransferSettingSuccessDialog::Open(std::string_view password) {
  if (engine::InputField* field = transferIdInputField.Get()) {
    field->SetText(SaveData::TransferId());
  }
  if (engine::InputField* field = passwordInputField.Get()) {
    field->SetText(std::string(password));
  }
  DialogWrapper::Open();
}

void DataTransferSettingSuccessDialog::ShowInPlaceOf(
    DialogWrapper& entry, const engine::Ref<DataTransferProcessSelectDialog>& menu,
    const engine::Ref<DataTransferSettingSuccessDialog>& success, std::string_view password) {
  if (DataTransferProcessSelectDialog* open = menu.Get()) {
    open->Close();
  }
  // `entry` is a plain reference and must be alive here, so the callers check their own Ref after
  // the wait before passing it. The password view has to outlast this Close as well; they pass a
  // string held in their coroutine frame, not the field's text.
  entry.Close();
  if (DataTransferSettingSuccessDialog* shown = success.Get()) {
    shown->Open(password);
  }
}

DataTransferSettingSuccessDialog& DataTransferSettingSuccessDialog::Build(
    engine::GameObject& canvas) {
  using engine::RectLayout;
  namespace Palette = SceneBuilding::Palette;
  auto parts = SceneBuilding::MakeDialog(canvas, "DataTransferSettingSuccessDialog",
                                         DialogAnimation::A, SceneBuilding::kFormSize);
  SceneBuilding::AddTitle(parts, "password_setting_success_title");
  auto& success = SceneBuilding::AddWrapper<DataTransferSettingSuccessDialog>(parts);
  SceneBuilding::MakeLabel(parts.panel, "Message", RectLayout::Centred({0, 200}, {560, 100}),
                           {.key = "password_setting_success_text", .wrap = true});
  SceneBuilding::MakeLabel(
      parts.panel, "TransferIdCaption", RectLayout::Centred({0, 110}, {520, 50}),
      {.key = "transfer_id", .fontSize = Palette::Type::Caption, .wrap = true});
  success.transferIdInputField = &SceneBuilding::MakeField(parts.panel, "TransferIdInputField",
                                                           {0, 50}, {.isEditable = false});
  SceneBuilding::MakeLabel(parts.panel, "PasswordCaption", RectLayout::Centred({0, -30}, {520, 50}),
                           {.key = "password", .fontSize = Palette::Type::Caption, .wrap = true});
  // Shown in the clear on purpose: the player writes it down here.
  success.passwordInputField =
      &SceneBuilding::MakeField(parts.panel, "PasswordInputField", {0, -90}, {.isEditable = false});
  SceneBuilding::MakeButton(
      parts.panel, "CloseButton", RectLayout::Centred({0, -260}, SceneBuilding::kButtonSize),
      {.key = "close",
       .color = Palette::Negative,
       .onClick = SceneBuilding::Bind(success, &DataTransferSettingSuccessDialog::Close)});
  return success;
}

}  // namespace Orvessa::Title
