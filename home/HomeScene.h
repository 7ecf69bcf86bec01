#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

// The "Home" scene: the stage background, the counters, level and stage meter, the boost,
// bundle, piggy-bank and roulette badges, the play button with the ready dialog and the
// coin-use prompt, the stage-clear dialog, the reward-ad dialogs, the quit dialog of the back
// key and (outside release builds) the debug panel, all driven by the HomeManager on the
// canvas. Its set-up ends by closing the transition that brought it in.
namespace Orvessa::Home {
class HomeManager;
}

namespace Orvessa::Home::HomeScene {

inline constexpr const char* kName = "Home";

// Builds the scene and gives its manager, which starts the home start-up when it wakes.
HomeManager& Build(engine::World& world);
void Register(engine::SceneManager& scenes);

}  // namespace Orvessa::Home::HomeScene
