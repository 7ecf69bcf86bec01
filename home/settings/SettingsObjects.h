#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home::SettingsObjects {

// The home screen's menu over `canvas`: the menu button on `safeArea` and the menu it opens,
// with the help, the settings (with the account's transfer and deletion entries) and the
// contact form.
void Build(engine::GameObject& canvas, engine::GameObject& safeArea);

}  // namespace Orvessa::Home::SettingsObjects
