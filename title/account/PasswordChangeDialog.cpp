/*
 * Asks the server to change the password of the stored transfer ID and shows the outcome. Both
 * fields report to OnValueChangedInputField, which gates OK; a click runs UpdatePassword(false),
 * and the Change coroutine sends both passwords through ServerCall. A reply that names an ID is a
 * success and ends in DataTransferSettingSuccessDialog::ShowInPlaceOf; one that names none opens
 * the failure notice. Change keeps a Ref instead of `this` and looks the dialog up again after the
 * wait, before it touches a member.
 */
#include "title/account/PasswordChangeDialog.h"

#include <string>
#include <utility>

#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "title/account/EntryFields.h"
#include "title/account/TransferPassword.h"

namespace Orvessa::Title {
using EntryFields::TextOf;

void PasswordChangeDialog::Open() {
  EntryFields::Clear({currentPasswordInputField, newPasswordInputField}, okButton);
  DialogWrapper::Open();
}

void PasswordChangeDialog::OnValueChangedInputField() {
  if (engine::Button* ok = okButton.Get()) {
    // The current password only has to be there; the length rule applies to the new one. With "a"
    // as the current password, a new one of 8 letters enables OK and one of 7 does not.
    ok->SetInteractable(!TextOf(currentPasswordInputField).empty() &&
                        TransferPassword::IsValid(TextOf(newPasswordInputField)));
  }
}

void PasswordChangeDialog::OnClickOkButton() { engine::Forget(UpdatePassword(false)); }

engine::Task<> PasswordChangeDialog::UpdatePassword(bool isRetry) {
  return Change(engine::Ref<PasswordChangeDialog>(this), isRetry);
}

engine::Task<> PasswordChangeDialog::Change(engine::Ref<PasswordChangeDialog> self, bool isRetry) {
  PasswordChangeDialog* dialog = self.Get();
  if (!dialog) {
    co_return;
  }
  // Kept in the coroutine's frame for the success dialog, as the field may have changed or gone by
  // the time the reply arrives.
  const std::string newPassword = TextOf(dialog->newPasswordInputField);
  // A retry runs Change again from the top with isRetry true, so it reads both fields afresh and
  // sets up the same retry for itself.
  RetryAction retry = RetryAction::For<PasswordChangeDialog>(
      *dialog, [](PasswordChangeDialog& again) { engine::Forget(again.UpdatePassword(true)); });

  auto call = ServerCall::Run(
      OrvessaController::ChangePassword(
          SaveData::TransferId(), TextOf(dialog->currentPasswordInputField), newPassword, isRetry),
      std::move(retry));
  const wire::Ptr<TakeOverMpo> reply = co_await std::move(call);
  dialog = self.Get();
  if (!dialog) {
    co_return;
  }
  // A wrong current password, or a transfer ID the server no longer knows, names no ID.
  if (!reply->takeover_id || reply->takeover_id->empty()) {
    if (Dialog* failure = dialog->failureDialog.Get()) {
      failure->Open(true);
    }
    co_return;
  }
  // The reply's ID is only tested, not stored; the success dialog shows the one in SaveData.
  DataTransferSettingSuccessDialog::ShowInPlaceOf(*dialog, dialog->processSelectDialog,
                                                  dialog->successDialog, newPassword);
}

PasswordChangeDialog& PasswordChangeDialog::Build(engine::GameObject& canvas) {
  using engine::RectLayout;
  using ContentType = engine::InputField::ContentType;
  namespace Palette = SceneBuilding::Palette;
  auto parts = SceneBuilding::MakeDialog(canvas, "PasswordChangeDialog", DialogAnimation::A,
                                         SceneBuilding::kFormSize);
  SceneBuilding::AddTitle(parts, "password_change_title");
  auto& change = SceneBuilding::AddWrapper<PasswordChangeDialog>(parts);
  // A caption over each field: once typed into, the two masked fields look alike.
  auto addField = [&parts](const std::string& name, const char* key, float y) {
    // The caption sits 60 above its field: y = 130 puts it at 190, and y = -10 puts it at 50.
    SceneBuilding::MakeLabel(parts.panel, name + "Caption",
                             RectLayout::Centred({0, y + 60}, {520, 50}),
                             {.key = key, .fontSize = Palette::Type::Caption, .wrap = true});
    return &SceneBuilding::MakeField(parts.panel, name + "InputField", {0, y},
                                     {.hintKey = key, .contentType = ContentType::Password});
  };
  change.currentPasswordInputField = addField("CurrentPassword", "password_current", 130);
  change.newPasswordInputField = addField("NewPassword", "password_new", -10);
  change.okButton = &SceneBuilding::MakeAnswerRow(
      parts,
      {.name = "OkButton",
       .answer = {.caption = "OK",
                  .onClick = SceneBuilding::Bind(change, &PasswordChangeDialog::OnClickOkButton)},
       .onCancel = SceneBuilding::Bind(change, &PasswordChangeDialog::Close)});
  // Both Refs were filled above, so Get is used without a check. The listener drops its text
  // argument because the handler reads both fields itself.
  for (engine::InputField* field :
       {change.currentPasswordInputField.Get(), change.newPasswordInputField.Get()}) {
    field->OnValueChanged().AddListener(
        [changed = SceneBuilding::Bind(change, &PasswordChangeDialog::OnValueChangedInputField)](
            const std::string&) { changed(); });
  }
  change.failureDialog =
      &SceneBuilding::MakeNotice(canvas, "PasswordChangeFailureDialog", "password_change_failure");
  return change;
}

}  // namespace Orvessa::Title
