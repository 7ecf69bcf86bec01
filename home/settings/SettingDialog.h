#pragma once
// The settings: switches for the music, the sound effects (the ball-call voices follow them)
// and the notifications, and a button that swaps the game language between Japanese and
// English, re-labelling every registered text at once. Each change takes effect at once and is
// stored on the device by the setting it changes. The account's transfer and deletion entries
// sit beside them. Main thread only.

#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"

namespace engine {
class Toggle;
}

namespace Orvessa::Home {

class SettingDialog final : public DialogWrapper {
public:
  // Scene settings.
  engine::Ref<engine::Toggle> bgmToggle;
  engine::Ref<engine::Toggle> seToggle;
  engine::Ref<engine::Toggle> notificationToggle;

  void Open() override;
  void OnValueChangedBgmToggle(bool value);
  void OnValueChangedSEToggle(bool value);
  void OnValueChangedNotificationToggle(bool value);
  void OnClickLanguageChangeButton();
};

}  // namespace Orvessa::Home
