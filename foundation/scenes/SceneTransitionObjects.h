#pragma once

#include "engine/core/World.h"

namespace Orvessa {
class SceneTransitionManager;
}  // namespace Orvessa

// The persistent object of the scene transitions, placed in the "Main" scene: a canvas above
// every scene's own, holding the SceneTransitionManager, the full-screen fade and the join
// dialog of the change into the game scene. It survives every scene change.
namespace SceneTransitionObjects {

// Over the scenes' canvases and under the loading overlay.
inline constexpr int kSortingOrder = 900;

Orvessa::SceneTransitionManager& Build(engine::World& world);

}  // namespace SceneTransitionObjects
