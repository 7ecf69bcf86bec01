#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/dialog/DialogWrapper.h"
#include "title/account/DataTransferSuccessDialog.h"

namespace Orvessa::Title {

// Takes an account over onto this device with its transfer ID and password: the device's own
// identity is replaced by the one the server issues. A refused ID or password opens the
// failure notice and leaves this dialog open for another try.
class DataTransferExecuteDialog final : public DialogWrapper {
public:
  // Clears both fields, disables the execute button and opens with the dialog sound.
  // Builds the dialog as the last child of `canvas`, hidden; the account menu links it to the
  // dialogs it opens.
  static DataTransferExecuteDialog& Build(engine::GameObject& canvas);

  void Open() override;
  // Either field's change event: execute only when both hold something.
  void OnValueChangedInputField();
  void OnClickExecuteButton();
  engine::Task<> ExecuteDataTransfer();

  // Scene settings.
  engine::Ref<engine::InputField> transferIdInputField;
  engine::Ref<engine::InputField> passwordInputField;
  engine::Ref<engine::Button> executeButton;
  engine::Ref<DataTransferSuccessDialog> successDialog;
  engine::Ref<Dialog> failureDialog;

private:
  static engine::Task<> Execute(engine::Ref<DataTransferExecuteDialog> self);
};

}  // namespace Orvessa::Title
