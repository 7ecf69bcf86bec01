/*
 * Turns colour text into floats and floats into bytes. Parse tries the fixed names first and then
 * the hex forms, giving nothing at the first character that does not fit; Color32::From rounds to
 * the nearest byte, so a parsed "#RRGGBB" comes back as the bytes it was written with.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

// Names match exactly, in lower case only.
constexpr std::array kNamedColors{
    NamedColor{"white", {1, 1, 1, 1}},     NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"red", {1, 0, 0, 1}},       NamedColor{"green", {0, 0.5f, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},      NamedColor{"yellow", {1, 1, 0, 1}},
    NamedColor{"orange", {1, 0.5f, 0, 1}}, NamedColor{"purple", {0.5f, 0, 0.5f, 1}},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  for (const auto& named : kNamedColors) {
    if (text == named.name) return named.color;
  }
  if (text.size() < 2 || text.front() != '#') return std::nullopt;
  const std::string_view hex = text.substr(1);
  const bool shortForm = hex.size() == 3 || hex.size() == 4;
  if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 1 and stays there when the text has only three channels.
  std::array<float, 4> channels{1, 1, 1, 1};
  const std::size_t digitsPerChannel = shortForm ? 1 : 2;
  for (std::size_t i = 0; i * digitsPerChannel < hex.size(); ++i) {
    int value = 0;
    for (std::size_t d = 0; d < digitsPerChannel; ++d) {
      const int digit = HexDigit(hex[i * digitsPerChannel + d]);
      if (digit < 0) return std::nullopt;
      // The first digit is the high one: "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about
      // 0.502.
      value = value * 16 + digit;
    }
    if (shortForm) value *= 17;  // "#F80" is "#FF8800"
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color32 Color32::From(const Color& c) {
  const auto byte = [](float v) {
    // Clamping comes before the cast, since 1.2 would give 306 and wrap to 50 in a byte. Halves
    // round up here: 0.5 gives 127.5 and so 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace engine
