#include "foundation/sound/TapSound.h"

#include "foundation/sound/SoundManager.h"

void TapSound::OnPointerClick(engine::PointerEventData& /*event*/) {
  // The engine's pointers carry no button: each is a touch, or the mouse acting as one, so
  // every click is a primary one.
  Play();
}

void TapSound::OnSubmit() { Play(); }

void TapSound::Play() const {
  if (sound.empty()) {
    return;
  }
  // A disabled or non-interactable control makes no sound; a gone one counts as unset.
  if (const engine::Selectable* control = selectable.Get();
      control != nullptr && !(control->IsEnabled() && control->IsInteractable())) {
    return;
  }
  SoundManager::PlaySe(sound);
}
