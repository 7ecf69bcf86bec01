#pragma once
// Rich-text markup for labels: <b>, <i>, <color=#RRGGBB[AA]> (or a colour name) and
// <size=N> (pixels) or <size=N%>, each closed by its </tag>. What a label shows is the text with
// the tags taken out and their styles applied to the characters between them.
//
// Anything that is not a well-formed known tag stays in the text as typed: an unknown tag, a
// bad value, a '<' without its '>', a closing tag with nothing open. An unclosed tag runs to the
// end. Sizes are held to [kMinSize, kMaxSize] and nesting to kMaxDepth so that a server text
// cannot ask for a glyph the size of a house or a stack without bound.

#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextStyle {
  Color color = Color::White();
  float size = 32.0f;
  bool bold = false;
  bool italic = false;
  constexpr bool operator==(const TextStyle&) const = default;
};

struct StyledChar {
  char32_t character = 0;
  TextStyle style;
};

class RichText {
public:
  static constexpr float kMinSize = 1.0f;
  static constexpr float kMaxSize = 256.0f;
  static constexpr int kMaxDepth = 32;
  static constexpr std::size_t kMaxTagLength = 64;

  // With `richText` false every character is shown as typed (for player and server names).
  static std::vector<StyledChar> Parse(std::string_view utf8Text, const TextStyle& base,
                                       bool richText);
};

}  // namespace engine
