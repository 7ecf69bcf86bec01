#pragma once
// The "Game" scene: the game screen's layout (the top bar with the leave button, the rivals and
// the places counter; the ball strip; the four card slots in a front and a back pair; the card
// change button; the daub-alert and finish banners) and its driver, GameManager.

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Orvessa::GameScene {

inline constexpr const char* kName = "Game";

void Build(engine::World& world);
void Register(engine::SceneManager& scenes);

}  // namespace Orvessa::GameScene
