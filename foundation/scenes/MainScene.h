#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

// The "Main" scene: the first scene of the app. It holds the managers that live for the whole
// run (so far the loading manager with its overlay, on a canvas above every scene's), the quit
// dialog of the back key, and the screen-fitted canvas that the start-up manager joins later.
namespace MainScene {

inline constexpr const char* kName = "Main";

void Build(engine::World& world);
void Register(engine::SceneManager& scenes);

}  // namespace MainScene
