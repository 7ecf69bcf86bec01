/*
 * Takes over an account with a transfer ID and password: the dialog gathers both, asks the server,
 * stores the returned ids and passes on to the success dialog. The request is a static coroutine
 * holding a Ref, because the dialog may be destroyed during the wait.
 */
#include "title/account/DataTransferExecuteDialog.h"

#include <string>
#include <utility>

#include "foundation/data/SaveData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "title/account/EntryFields.h"

namespace Orvessa::Title {
using EntryFields::TextOf;

void DataTransferExecuteDialog::Open() {
  // Clearing comes before opening, so entries from an earlier visit never show.
  EntryFields::Clear({transferIdInputField, passwordInputField}, executeButton);
  DialogWrapper::Open();
}

void DataTransferExecuteDialog::OnValueChangedInputField() {
  if (engine::Button* execute = executeButton.Get()) {
    // Both fields must hold text; an ID without a password leaves the button disabled.
    execute->SetInteractable(!TextOf(transferIdInputField).empty() &&
                             !TextOf(passwordInputField).empty());
  }
}

void DataTransferExecuteDialog::OnClickExecuteButton() { engine::Forget(ExecuteDataTransfer()); }

engine::Task<> DataTransferExecuteDialog::ExecuteDataTransfer() {
  return Execute(engine::Ref<DataTransferExecuteDialog>(this));
}

engine::Task<> DataTransferExecuteDialog::Execute(engine::Ref<DataTransferExecuteDialog> self) {
  DataTransferExecuteDialog* dialog = self.Get();
  if (!dialog) {
    co_return;
  }
  // Copied before the wait, so the ID stored at the end is the one that was sent, even if the
  // field has changed or is gone by then.
  const std::string transferId = TextOf(dialog->transferIdInputField);
  // A retry goes through ExecuteDataTransfer and reads both fields anew, so it sends what they
  // hold at that moment.
  RetryAction retry = RetryAction::For<DataTransferExecuteDialog>(
      *dialog,
      [](DataTransferExecuteDialog& again) { engine::Forget(again.ExecuteDataTransfer()); });

  auto call = ServerCall::Run(
      OrvessaController::GetTakeOver(transferId, TextOf(dialog->passwordInputField)),
      std::move(retry));
  const wire::Ptr<TakeOverMpo> reply = co_await std::move(call);
  // May be null from here on. The checks come later, since an accepted account has to be stored
  // even without a dialog.
  dialog = self.Get();

  // The server refuses a wrong transfer ID or password with a reply that names no account.
  if (!reply->generate_id || reply->generate_id->empty()) {
    // The dialog stays open under the failure notice, so the player can correct the entries and
    // try again.
    if (Dialog* failure = dialog ? dialog->failureDialog.Get() : nullptr) {
      failure->Open(true);
    }
    co_return;
  }
  // Saved before the return for a missing dialog; otherwise the device would not keep the account
  // the server has just named.
  SaveData::RegisterUser(reply->generate_id, reply->pulbic_id);
  SaveData::SetTransferId(transferId);

  if (!dialog) {
    co_return;
  }
  dialog->Close();
  if (DataTransferSuccessDialog* success = dialog->successDialog.Get()) {
    success->Open();
  }
}

DataTransferExecuteDialog& DataTransferExecuteDialog::Build(engine::GameObject& canvas) {
  using engine::RectLayout;
  using ContentType = engine::InputField::ContentType;
  namespace Palette = SceneBuilding::Palette;
  auto parts = SceneBuilding::MakeDialog(canvas, "DataTransferExecuteDialog", DialogAnimation::A,
                                         SceneBuilding::kFormSize);
  SceneBuilding::AddTitle(parts, "transfer_take_over");
  auto& execute = SceneBuilding::AddWrapper<DataTransferExecuteDialog>(parts);
  SceneBuilding::MakeLabel(parts.panel, "Description", RectLayout::Centred({0, 200}, {560, 100}),
                           {.key = "transfer_execute_text", .wrap = true});
  execute.transferIdInputField = &SceneBuilding::MakeField(parts.panel, "TransferIdInputField",
                                                           {0, 80}, {.hintKey = "transfer_id"});
  execute.passwordInputField =
      &SceneBuilding::MakeField(parts.panel, "PasswordInputField", {0, -40},
                                {.hintKey = "password", .contentType = ContentType::Password});
  execute.executeButton = &SceneBuilding::MakeAnswerRow(
      parts, {.name = "ExecuteButton",
              .answer = {.key = "transfer_execute",
                         .onClick = SceneBuilding::Bind(
                             execute, &DataTransferExecuteDialog::OnClickExecuteButton)},
              .onCancel = SceneBuilding::Bind(execute, &DataTransferExecuteDialog::Close)});
  // Runs after both fields are assigned, as they are used here without a check. The listener drops
  // the new text it is given, because the handler reads both fields itself.
  for (engine::InputField* field :
       {execute.transferIdInputField.Get(), execute.passwordInputField.Get()}) {
    field->OnValueChanged().AddListener(
        [changed =
             SceneBuilding::Bind(execute, &DataTransferExecuteDialog::OnValueChangedInputField)](
            const std::string&) { changed(); });
  }
  // Added to the canvas after this dialog, so the notice appears over it. The success dialog is
  // not set here; the account menu links it after Build returns.
  execute.failureDialog =
      &SceneBuilding::MakeNotice(canvas, "DataTransferFailureDialog", "transfer_failure");
  return execute;
}

}  // namespace Orvessa::Title
