#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home {

class HomeManager;

namespace NewsObjects {

// The news list with its detail pop-up, and the operator's message, over `canvas`; the manager
// gets both dialogs.
void Build(engine::GameObject& canvas, HomeManager& manager);

}  // namespace NewsObjects
}  // namespace Orvessa::Home
