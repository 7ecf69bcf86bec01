/*
 * Links the switches to the settings behind them. The sound settings store "muted" while the
 * switches show "on", so the value is inverted both when read and when written. Opening fills the
 * switches without notification, which keeps their listeners from writing the same values back.
 */
#include "home/settings/SettingDialog.h"

#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "foundation/localization/Localization.h"
#include "foundation/sound/SoundManager.h"
#include "services/PlatformServices.h"

namespace Orvessa::Home {

void SettingDialog::Open() {
  if (engine::Toggle* toggle = bgmToggle.Get())
    toggle->SetIsOnWithoutNotify(!SoundManager::Mute::Bgm());
  if (engine::Toggle* toggle = seToggle.Get())
    toggle->SetIsOnWithoutNotify(!SoundManager::Mute::Se());
  if (engine::Toggle* toggle = notificationToggle.Get()) {
    PlatformServices* services = PlatformServices::Current();
    // Without platform services the switch shows off.
    toggle->SetIsOnWithoutNotify(services && services->Notification.Enabled());
  }
  DialogWrapper::Open();
}

void SettingDialog::OnValueChangedBgmToggle(bool value) { SoundManager::Mute::SetBgm(!value); }

void SettingDialog::OnValueChangedSEToggle(bool value) {
  SoundManager::Mute::SetSe(!value);
  SoundManager::Mute::SetVoice(!value);
}

void SettingDialog::OnValueChangedNotificationToggle(bool value) {
  PlatformServices* services = PlatformServices::Current();
  if (!services) {
    engine::Log::Error("SettingDialog: no notification service to switch");
    return;
  }
  services->Notification.SetEnabled(value);
}

void SettingDialog::OnClickLanguageChangeButton() {
  // Any language other than Japanese changes to Japanese, so two presses from a third language end
  // in English.
  Localization::SetLanguage(Localization::Language() == Localization::Japanese
                                ? Localization::English
                                : Localization::Japanese);
}

}  // namespace Orvessa::Home
