#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/DialogWrapper.h"
#include "title/account/DataTransferProcessSelectDialog.h"
#include "title/account/DataTransferSettingSuccessDialog.h"

namespace Orvessa::Title {

// Replaces the password of the stored transfer ID; the ID itself stays. On success the menu and
// this dialog close and the success dialog shows the ID with the new password; a refused
// current password opens the failure notice and leaves this dialog open.
class PasswordChangeDialog final : public DialogWrapper {
public:
  // Clears both fields, disables OK and opens with the dialog sound.
  // Builds the dialog as the last child of `canvas`, hidden; the account menu links it to the
  // dialogs it opens.
  static PasswordChangeDialog& Build(engine::GameObject& canvas);

  void Open() override;
  // Either field's change event: OK when the current password is there and the new one
  // follows the password rule.
  void OnValueChangedInputField();
  void OnClickOkButton();
  // `isRetry` goes to the server, which then accepts a change that the lost reply of the first
  // attempt had already made.
  engine::Task<> UpdatePassword(bool isRetry);

  // Scene settings.
  engine::Ref<engine::InputField> currentPasswordInputField;
  engine::Ref<engine::InputField> newPasswordInputField;
  engine::Ref<engine::Button> okButton;
  engine::Ref<DataTransferSettingSuccessDialog> successDialog;
  engine::Ref<Dialog> failureDialog;
  engine::Ref<DataTransferProcessSelectDialog> processSelectDialog;

private:
  static engine::Task<> Change(engine::Ref<PasswordChangeDialog> self, bool isRetry);
};

}  // namespace Orvessa::Title
