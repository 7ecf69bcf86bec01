#pragma once
// A blank screen under a scene name, for tests that only pass through that scene: like every
// screen it closes the transition that brought it in once its set-up has run.

#include <string>

#include "engine/core/SceneManager.h"
#include "foundation/scenes/PlaceholderScenes.h"
#include "foundation/scenes/SceneBuilding.h"

namespace testsupport {

inline void RegisterBlankScreen(engine::SceneManager& scenes, const std::string& name) {
  scenes.Register(name, [name](engine::World& world) {
    SceneBuilding::MakeCanvas(world, "Canvas", 0)
        .AddComponent<PlaceholderScenes::PlaceholderScreen>(name);
  });
}

}  // namespace testsupport
