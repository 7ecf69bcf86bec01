#pragma once

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

// The "Title" scene: the background and logo, the start button, the terms-of-use and privacy
// buttons, the menu with the account entries, and the title's dialogs (moved account, terms
// confirmation, terms of use, store update prompt, the back key's quit question), driven by the
// TitleManager on the canvas. Every text is a row of the localisation table. Its set-up ends by
// closing the transition that brought it in.
namespace Orvessa::Title::TitleScene {

inline constexpr const char* kName = "Title";

void Build(engine::World& world);
void Register(engine::SceneManager& scenes);

}  // namespace Orvessa::Title::TitleScene
