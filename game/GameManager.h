#pragma once

#include "engine/core/Component.h"

namespace Orvessa {

// The driver of the "Game" scene. So far only its hand-over field that the title scene writes:
// whether the next game is the first-start tutorial. It is process-wide and kept across scenes;
// the home start-up clears it once the tutorial's last steps have run.
class GameManager : public engine::Component {
public:
  static bool IsTutorial();
  static void SetIsTutorial(bool value);
};

}  // namespace Orvessa
