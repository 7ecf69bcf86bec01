#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Title {

// The account entries of a screen's menu: data transfer settings, taking over an account and
// deleting the account, as buttons stacked from the top of `parent`. The dialogs they open are
// built with them, as the last children of the canvas that holds `parent`, so build the menu
// after the rest of the screen.
void BuildAccountMenu(engine::GameObject& parent);

}  // namespace Orvessa::Title
