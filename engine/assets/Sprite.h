#pragma once
// A sprite: a named region of a texture, and what the renderer needs to find that texture.
// Sprites come from image files (the whole image), from sprite sheets (regions of one image)
// and from placeholder descriptions that the renderer draws when it first needs them.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class PlaceholderShape { Rectangle, RoundedRectangle, Circle };

// Where a texture's pixels come from. `file` is filled by the asset index only, from the files
// it found under the asset root; nothing else ever turns into a path.
struct TextureSource {
  std::string name;
  std::string file;  // empty for a placeholder
  PlaceholderShape shape = PlaceholderShape::Rectangle;
  Color color = Color::White();
  int width = 0;   // known for placeholders; 0 until an image is loaded
  int height = 0;
};

struct Sprite {
  std::string name;
  std::uint32_t texture = 0;  // index into Assets::Textures()
  Rect region;                // in texture pixels, y down from the top-left; empty: whole texture
  float width = 0.0f;         // the sprite's natural size in UI units
  float height = 0.0f;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
