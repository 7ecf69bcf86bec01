/*
 * Sends a new transfer password to the server and stores the transfer ID that comes back. Typing
 * drives OnValueChangedPassword, which gates the OK button; a click starts
 * RegisterDataTransferSetting, and the static Register coroutine does the work through ServerCall.
 * It holds the dialog only through a Ref and looks it up again after the wait, since the dialog
 * may be gone by then. SaveData must have the ID before the success dialog opens, because that
 * dialog reads it from there.
 */
#include "title/account/DataTransferSettingDialog.h"

#include <stdexcept>
#include <utility>

#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "title/account/EntryFields.h"
#include "title/account/TransferPassword.h"

namespace Orvessa::Title {
namespace {

// The issue of a transfer ID. A reply without one is a failed call, not a success: storing and
// showing an empty ID would leave the player with nothing to take the account over with.
engine::Task<std::string> IssueTransferId(std::string generateId, std::string password) {
  auto request = OrvessaController::RegisterTakeOver(std::move(generateId), std::move(password));
  const wire::Ptr<TakeOverMpo> reply = co_await std::move(request);
  if (!reply->takeover_id || reply->takeover_id->empty()) {
    throw std::runtime_error("RegisterTakeOver: the reply carries no transfer id");
  }
  co_return *reply->takeover_id;
}

}  // namespace

void DataTransferSettingDialog::Open() {
  EntryFields::Clear({passwordInputField}, okButton);
  DialogWrapper::Open();
}

void DataTransferSettingDialog::OnValueChangedPassword(const std::string& text) {
  if (engine::Button* ok = okButton.Get()) {
    ok->SetInteractable(TransferPassword::IsValid(text));
  }
}

void DataTransferSettingDialog::OnClickOkButton() { engine::Forget(RegisterDataTransferSetting()); }

engine::Task<> DataTransferSettingDialog::RegisterDataTransferSetting() {
  return Register(engine::Ref<DataTransferSettingDialog>(this));
}

// Static with a Ref parameter: the coroutine's frame then keeps a handle that can be checked after
// a suspension, where a member coroutine would keep a bare `this`.
engine::Task<> DataTransferSettingDialog::Register(engine::Ref<DataTransferSettingDialog> self) {
  DataTransferSettingDialog* dialog = self.Get();
  if (!dialog) {
    co_return;
  }
  // Copied before the wait, so the success dialog shows the password that was sent even if the
  // field changes meanwhile.
  const std::string password = EntryFields::TextOf(dialog->passwordInputField);
  // A retry starts over from RegisterDataTransferSetting, so it reads the password field and calls
  // GenerateId afresh.
  RetryAction retry =
      RetryAction::For<DataTransferSettingDialog>(*dialog, [](DataTransferSettingDialog& again) {
        engine::Forget(again.RegisterDataTransferSetting());
      });

  auto call = ServerCall::Run(IssueTransferId(SaveData::GenerateId(), password), std::move(retry));
  const std::string transferId = co_await std::move(call);
  // Stored before the dialog is checked: the server has already issued the ID, and it must be kept
  // even when the dialog was destroyed during the call.
  SaveData::SetTransferId(transferId);

  dialog = self.Get();
  if (!dialog) {
    co_return;
  }
  DataTransferSettingSuccessDialog::ShowInPlaceOf(*dialog, dialog->processSelectDialog,
                                                  dialog->successDialog, password);
}

DataTransferSettingDialog& DataTransferSettingDialog::Build(engine::GameObject& canvas) {
  using engine::RectLayout;
  namespace Palette = SceneBuilding::Palette;
  auto parts = SceneBuilding::MakeDialog(canvas, "DataTransferSettingDialog", DialogAnimation::A,
                                         SceneBuilding::kFormSize);
  SceneBuilding::AddTitle(parts, "password_setting_title");
  auto& setting = SceneBuilding::AddWrapper<DataTransferSettingDialog>(parts);
  SceneBuilding::MakeLabel(parts.panel, "Rule", RectLayout::Centred({0, 150}, {560, 120}),
                           {.key = "password_rule", .wrap = true});
  engine::InputField& password = SceneBuilding::MakeField(
      parts.panel, "PasswordInputField", {0, 20},
      {.hintKey = "password", .contentType = engine::InputField::ContentType::Password});
  setting.passwordInputField = &password;
  setting.okButton = &SceneBuilding::MakeAnswerRow(
      parts, {.name = "OkButton",
              .answer = {.caption = "OK",
                         .onClick = SceneBuilding::Bind(
                             setting, &DataTransferSettingDialog::OnClickOkButton)},
              .onCancel = SceneBuilding::Bind(setting, &DataTransferSettingDialog::Close)});
  // The listener goes through a Ref, so a change event that arrives after the dialog is gone does
  // nothing.
  password.OnValueChanged().AddListener([handle = engine::Ref(setting)](const std::string& text) {
    if (DataTransferSettingDialog* live = handle.Get()) {
      live->OnValueChangedPassword(text);
    }
  });
  return setting;
}

}  // namespace Orvessa::Title
