#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/dialog/DialogWrapper.h"

namespace Orvessa::Title {

// Shown after this device took an account over. On the title screen its button only closes it
// (the player then logs in with the new identity); anywhere else the button leads to the title
// screen, where the next login uses it.
class DataTransferSuccessDialog final : public DialogWrapper {
public:
  // Notes whether the active scene is "Title", sets the texts for it and opens with the sound.
  // Builds the dialog as the last child of `canvas`, hidden; the account menu links it to the
  // dialogs it opens.
  static DataTransferSuccessDialog& Build(engine::GameObject& canvas);

  void Open() override;
  void OnClickTitleButton();

  // Scene settings.
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Label> titleButtonText;
  bool isTitle = false;
};

}  // namespace Orvessa::Title
