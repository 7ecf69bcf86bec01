#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "foundation/dialog/DialogWrapper.h"

namespace Orvessa::Title {

class DataTransferProcessSelectDialog;

// Shown after a transfer password was set or changed: the stored transfer ID and the password
// just chosen, in the clear, so that the player can write both down. Both fields only display.
class DataTransferSettingSuccessDialog final : public DialogWrapper {
public:
  // Builds the dialog as the last child of `canvas`, hidden; the account menu links it to the
  // dialogs it opens.
  static DataTransferSettingSuccessDialog& Build(engine::GameObject& canvas);

  void Open(std::string_view password);

  // A password was just stored through `entry`: the account menu and `entry` close, and
  // `success` (when it is still there) shows the password.
  static void ShowInPlaceOf(DialogWrapper& entry,
                            const engine::Ref<DataTransferProcessSelectDialog>& menu,
                            const engine::Ref<DataTransferSettingSuccessDialog>& success,
                            std::string_view password);

  // Scene settings.
  engine::Ref<engine::InputField> transferIdInputField;
  engine::Ref<engine::InputField> passwordInputField;

private:
  // Opening without a password would show a stale one: callers must use Open(password).
  using DialogWrapper::Open;
};

}  // namespace Orvessa::Title
