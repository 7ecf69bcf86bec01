/*
 * Stores a corner and a size, and derives the other corner, the centre and the hit test from them
 * on demand.
 */
#pragma once
// An axis-aligned rectangle in y-up UI units: (x, y) is the lower-left corner.

#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two neighbours is in both.
  // A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
  }
  constexpr bool operator==(const Rect&) const = default;

  // The corners are not sorted: (2, 3) and (10, 7) give a size of 8 by 4, but swapped they give a
  // negative one.
  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
};

}  // namespace engine
