#pragma once
// The engine demo the program runs until the game's own scenes take over.

namespace engine {
class SceneManager;
}

namespace orvessa {

// Registers "Main" (a kept director and a few ticking objects) and "Demo" (where the director
// goes after half a second of game time, and then reports each second).
void RegisterDemoScenes(engine::SceneManager& scenes);

}  // namespace orvessa
