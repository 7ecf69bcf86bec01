#pragma once
// The game's own assets (scene layouts, controllers, the sound pool, the localisation table),
// read from the asset folder the build uses, for tests that run the game headless.

#include "engine/assets/Assets.h"
#include "engine/ui/Presentation.h"

#include <memory>

namespace testsupport {

inline std::unique_ptr<engine::Assets> GameAssets() {
  return std::make_unique<engine::Assets>(engine::Assets::DefaultRoot());
}

// Headless presentation parts (audio recorded, nothing drawn) over the game's assets.
inline engine::PresentationParts HeadlessGameParts() {
  return engine::Presentation::Headless(GameAssets());
}

}  // namespace testsupport
