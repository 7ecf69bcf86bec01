#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

// The foundation's part of the "Main" scene, the first scene of the app: the loading manager
// with its overlay (on a canvas above every scene's), the quit dialog of the back key, and the
// screen-fitted canvas. The game's start-up composes the whole scene from this and the other
// layers' persistent objects; Register is for tests that need only the foundation's part.
namespace MainScene {

inline constexpr const char* kName = "Main";

void Build(engine::World& world);
void Register(engine::SceneManager& scenes);

}  // namespace MainScene
