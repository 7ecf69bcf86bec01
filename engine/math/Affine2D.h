#pragma once
// A 2D affine transform (rotation about z, scale, translation): the part of a 3D transform
// that a flat UI needs to place, hit-test and draw its quads.
//   | a c tx |
//   | b d ty |

#include <cmath>
#include <numbers>

#include "engine/math/Vector.h"

namespace engine {

struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  // Translate * RotateZ(degrees) * Scale: how a child's local transform maps into its parent.
  static Affine2D FromTRS(Vector2 translation, float degrees, Vector2 scale) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
  }

  constexpr Vector2 Apply(Vector2 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
  }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  // A degenerate transform (zero scale) has no inverse; the identity keeps callers safe, and
  // nothing drawn at zero scale can be hit anyway (callers check the determinant first).
  constexpr float Determinant() const { return a * d - b * c; }
  constexpr Affine2D Inverse() const {
    const float det = Determinant();
    if (det == 0.0f) return {};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
};

}  // namespace engine
