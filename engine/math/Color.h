#pragma once
// Colours as four floats 0..1 (straight alpha), as UI code writes them, and the parse of the
// "#RRGGBB" / "#RRGGBBAA" forms that rich text and configuration assets use.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; a few colour names; nothing for anything else.
  static std::optional<Color> Parse(std::string_view text);
};

// A colour as four bytes, the form renderers take.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(const Color& c);
};

}  // namespace engine
