#pragma once

namespace Orvessa::Home {

// The sprite atlases of a scene, by kind. The home scene has no Effect atlas.
enum class AtlasType { Game = 0, Collection = 1, BG = 2, Effect = 3, UI = 4, Dialog = 5 };

}  // namespace Orvessa::Home
