#pragma once
// The game's pause dialog: music, sound effects and voices switched on or off (the switches show
// what the sound service has stored) and, outside the tutorial game, the button that leaves the
// game. Opening it neither stops the game loop nor changes the time scale.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Dialog;

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace Orvessa {

class PauseDialog final : public engine::Component {
public:
  engine::Ref<::Dialog> dialog;
  engine::Ref<engine::GameObject> backToMap;
  engine::Ref<engine::Toggle> se;
  engine::Ref<engine::Toggle> bgm;
  engine::Ref<engine::Toggle> voice;

  void Open();
  void OnValueChangedBgmToggle();
  void OnValueChangedSEToggle();
  void OnValueChangedVoiceToggle();
};

}  // namespace Orvessa
