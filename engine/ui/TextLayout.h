#pragma once
// Lays styled characters out in a label's rectangle: lines (at '\n' and, when wrapping, at the
// last space or before a wide character that would overflow), alignment, and one quad per
// visible glyph. The result is what a label draws and what components read and bend: every
// character (spaces too) with its place on its line, and the four corners of each visible
// glyph in the order lower-left, upper-left, upper-right, lower-right, in the label's space.

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

struct TextLayoutOptions {
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiplies each line's height
};

struct CharacterInfo {
  char32_t character = 0;
  bool isVisible = false;
  int line = 0;
  Vector2 origin;  // the pen on the baseline where this character starts
  float advance = 0.0f;
  float baseline = 0.0f;
  float pointSize = 0.0f;
  Color color;
  int vertexIndex = -1;  // first of its four corners in TextGeometry::vertices; -1 if invisible
};

struct GlyphVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

struct TextGeometry {
  std::vector<CharacterInfo> characters;
  std::vector<GlyphVertex> vertices;  // four per visible character
  std::vector<TextureId> textures;    // one per visible character, in vertex order
  int lineCount = 0;
  Vector2 preferredSize;  // the unwrapped extent of the text
};

TextGeometry LayoutText(std::span<const StyledChar> text, FontProvider& fonts, const Rect& area,
                        const TextLayoutOptions& options);

}  // namespace engine
