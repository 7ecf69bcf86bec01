#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/dialog/DialogWrapper.h"
#include "title/account/DataTransferProcessSelectDialog.h"
#include "title/account/DataTransferSettingSuccessDialog.h"

namespace Orvessa::Title {

// Sets the transfer password of this device's account; the server answers with the transfer
// ID, which the device keeps. On success the menu and this dialog close and the success dialog
// shows the ID with the password.
class DataTransferSettingDialog final : public DialogWrapper {
public:
  // Clears the password, disables OK and opens with the dialog sound.
  // Builds the dialog as the last child of `canvas`, hidden; the account menu links it to the
  // dialogs it opens.
  static DataTransferSettingDialog& Build(engine::GameObject& canvas);

  void Open() override;
  // The password field's change event: OK only for a password the rule accepts.
  void OnValueChangedPassword(const std::string& text);
  void OnClickOkButton();
  engine::Task<> RegisterDataTransferSetting();

  // Scene settings.
  engine::Ref<engine::InputField> passwordInputField;
  engine::Ref<engine::Button> okButton;
  engine::Ref<DataTransferSettingSuccessDialog> successDialog;
  engine::Ref<DataTransferProcessSelectDialog> processSelectDialog;

private:
  static engine::Task<> Register(engine::Ref<DataTransferSettingDialog> self);
};

}  // namespace Orvessa::Title
