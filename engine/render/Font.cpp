/*
 * Two ways to measure glyphs. The scaling provider asks another provider for a glyph at screen
 * size and divides the lengths by the scale, so layout stays in layout units while the picture is
 * sharp. The fixed provider computes its numbers from the character and size alone.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace engine {

int ScaledFontProvider::ScreenSize(int pixelSize) const {
  // Rounded to whole pixels and at least 1: size 15 at scale 1.5 asks for 23, size 1 at 0.2 for 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * m_Scale)));
}

GlyphInfo ScaledFontProvider::Glyph(char32_t character, int pixelSize, bool bold, bool italic) {
  GlyphInfo glyph = m_Inner.Glyph(character, ScreenSize(pixelSize), bold, italic);
  // The constructor keeps the scale above zero, so this division is defined. Texture and uv stay
  // as the inner provider gave them.
  const float inverse = 1.0f / m_Scale;
  glyph.advance *= inverse;
  glyph.box = {glyph.box.x * inverse, glyph.box.y * inverse, glyph.box.width * inverse,
               glyph.box.height * inverse};
  return glyph;
}

LineMetrics ScaledFontProvider::Line(int pixelSize) {
  const LineMetrics line = m_Inner.Line(ScreenSize(pixelSize));
  const float inverse = 1.0f / m_Scale;
  return {line.ascent * inverse, line.descent * inverse, line.lineHeight * inverse};
}

bool FixedFontProvider::IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

GlyphInfo FixedFontProvider::Glyph(char32_t character, int pixelSize, bool /*bold*/,
                                   bool /*italic*/) {
  const auto size = static_cast<float>(pixelSize);
  GlyphInfo glyph;
  glyph.advance = IsWide(character) ? size : size * 0.5f;
  // Besides control characters, the ideographic space (0x3000) and delete (0x7F) have an advance
  // but no picture.
  glyph.isVisible = character > U' ' && character != 0x3000 && character != 0x7F;
  if (glyph.isVisible) glyph.box = {0.0f, -size * 0.2f, glyph.advance, size * 0.9f};
  return glyph;
}

LineMetrics FixedFontProvider::Line(int pixelSize) {
  const auto size = static_cast<float>(pixelSize);
  return {size * 0.8f, size * 0.2f, size * 1.2f};
}

}  // namespace engine
