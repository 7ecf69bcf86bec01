#pragma once

#include "engine/core/World.h"

namespace Orvessa {
class ErrorManager;
}  // namespace Orvessa

// The persistent object of the error dialog, placed in the "Main" scene: a canvas holding the
// ErrorManager and the drawn dialog (title, message, retry button, title button). It survives
// every scene change.
namespace ErrorManagerObject {

// Above the scenes and the scene transition's canvas (900): a scene's set-up calls the server
// while the transition's fade still covers the screen, and the dialog's title button must work
// while a change runs. Below the loading overlay (1000): the overlay is up exactly while a
// request runs and every caller hides it when its call ends, so the dialog is never left
// covered, and no tap reaches the dialog (no second retry) while a request is in flight.
inline constexpr int kSortingOrder = 950;

Orvessa::ErrorManager& Build(engine::World& world);

}  // namespace ErrorManagerObject
