#pragma once
// The home scene's five sprite atlases. The game ships no art yet: each atlas draws a
// placeholder for the names of its kind (stage backgrounds, collection pieces, icons) the
// first time one is asked for, and holds nothing else.

#include <memory>

#include "engine/assets/SpriteAtlas.h"

namespace Orvessa::Home::HomeAtlases {

std::shared_ptr<const engine::SpriteAtlas> Game();
std::shared_ptr<const engine::SpriteAtlas> Collection();
std::shared_ptr<const engine::SpriteAtlas> BG();
std::shared_ptr<const engine::SpriteAtlas> UI();
std::shared_ptr<const engine::SpriteAtlas> Dialog();

}  // namespace Orvessa::Home::HomeAtlases
