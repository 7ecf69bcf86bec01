#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "foundation/dialog/DialogWrapper.h"

namespace Orvessa::Title {

// The data transfer menu. Without a stored transfer ID it explains the transfer and offers to
// set a password (which issues the ID); with one it shows the ID and offers the password change.
// Its buttons are bound by the scene.
class DataTransferProcessSelectDialog final : public DialogWrapper {
public:
  // Shows the part that fits the stored transfer ID, then opens with the dialog sound.
  // Builds the dialog as the last child of `canvas`, hidden; the account menu links it to the
  // dialogs it opens.
  static DataTransferProcessSelectDialog& Build(engine::GameObject& canvas);

  void Open() override;

  // Scene settings.
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<engine::GameObject> transferIdObject;
  engine::Ref<engine::InputField> transferIdInputField;
  engine::Ref<engine::Button> configureButton;
  engine::Ref<engine::Button> passwordChangeButton;
};

}  // namespace Orvessa::Title
