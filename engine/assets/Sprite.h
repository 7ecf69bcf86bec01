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
  int width = 0;  // known for placeholders; 0 until an image is loaded
  int height = 0;
};

struct Sprite {
  std::string name;
  std::uint32_t texture = 0;  // index into Assets::Textures()
  Rect region;                // in texture pixels, y down from the top-left; empty: whole texture
  float width = 0.0f;         // the sprite's natural size in UI units
  float height = 0.0f;
  // Edges that a sliced image keeps at their size while it stretches the middle (left, bottom,
  // right, top, in texture pixels): rounded corners stay round on a panel of any size.
  float border[4] = {0, 0, 0, 0};
  bool HasBorder() const {
    return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
