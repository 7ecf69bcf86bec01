/*
 * Links three sound switches to the stored mute flags. Open copies the flags into the switches and
 * shows the dialog; each handler writes its own switch back. A switch is on when its sound is not
 * muted, hence the negation in both directions.
 */
#include "game/PauseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/sound/SoundManager.h"
#include "game/GameManager.h"

namespace Orvessa {

void PauseDialog::Open() {
  // Set without notifying, so filling in the switches does not call the handlers and write the
  // flags again.
  if (engine::Toggle* toggle = bgm.Get()) toggle->SetIsOnWithoutNotify(!SoundManager::Mute::Bgm());
  if (engine::Toggle* toggle = se.Get()) toggle->SetIsOnWithoutNotify(!SoundManager::Mute::Se());
  if (engine::Toggle* toggle = voice.Get())
    toggle->SetIsOnWithoutNotify(!SoundManager::Mute::Voice());
  if (engine::GameObject* leave = backToMap.Get()) leave->SetActive(!GameManager::IsTutorial());
  if (Dialog* shown = dialog.Get()) shown->Open(true);
}

void PauseDialog::OnValueChangedBgmToggle() {
  if (const engine::Toggle* toggle = bgm.Get()) SoundManager::Mute::SetBgm(!toggle->IsOn());
}

void PauseDialog::OnValueChangedSEToggle() {
  if (const engine::Toggle* toggle = se.Get()) SoundManager::Mute::SetSe(!toggle->IsOn());
}

void PauseDialog::OnValueChangedVoiceToggle() {
  if (const engine::Toggle* toggle = voice.Get()) SoundManager::Mute::SetVoice(!toggle->IsOn());
}

}  // namespace Orvessa
