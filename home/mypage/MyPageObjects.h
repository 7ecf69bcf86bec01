#pragma once

#include "engine/core/GameObject.h"

namespace Orvessa::Home {

class HomeManager;

namespace MyPageObjects {

// The profile dialogs over `canvas`: the my page with its three tabs and the icon chooser over
// it, the name editor of the name tutorial, and the home screen's my-page button on
// `safeArea`. The manager gets the my page, the name editor and the present tab.
void Build(engine::GameObject& canvas, engine::GameObject& safeArea, HomeManager& manager);

}  // namespace MyPageObjects
}  // namespace Orvessa::Home
