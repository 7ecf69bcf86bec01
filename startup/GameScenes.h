#pragma once
// The game's scenes and load hooks, as the program registers them: "Main" (the start-up scene
// with the managers that live for the whole run), "Title", "Home" and "Game".

#include "startup/MainManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace GameScenes {

// "Main": the loading overlay, the quit dialog and the screen-fitted canvas, the scene
// transitions, the error dialog and the start-up manager.
void BuildMain(engine::World& world, Orvessa::Main::MainManager::Services services);

// Registers the scenes and the game's load hooks (the erase of a pending account deletion, as
// soon as the program starts; the start-up manager's, once "Main" is built). The notification
// controller's hook is added by the platform services themselves.
void Register(engine::SceneManager& scenes, Orvessa::Main::MainManager::Services services);

}  // namespace GameScenes
