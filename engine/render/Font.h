#pragma once
// Where labels get their glyphs: the size of each glyph and, in a backend that draws, the
// texture region that holds its picture. The headless backend gives fixed metrics so that text
// layout is the same on every machine; the SDL backend measures and rasterises with SDL2_ttf.

#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"

namespace engine {

struct GlyphInfo {
  float advance = 0.0f;  // pen movement to the next glyph
  Rect box;              // the glyph's picture relative to the pen on the baseline, y up
  TextureId texture = TextureId::None;
  Rect uv;                 // texture region, 0..1, v down
  bool isVisible = false;  // spaces and control characters draw nothing
};

struct LineMetrics {
  float ascent = 0.0f;   // above the baseline
  float descent = 0.0f;  // below the baseline, positive
  float lineHeight = 0.0f;
};

class FontProvider {
public:
  virtual ~FontProvider() = default;
  virtual GlyphInfo Glyph(char32_t character, int pixelSize, bool bold, bool italic) = 0;
  virtual LineMetrics Line(int pixelSize) = 0;
};

// Glyphs for text that is drawn at `scale` screen pixels per layout unit: rasterised at the
// screen size (crisp, and blitted without scaling), measured back in layout units.
class ScaledFontProvider final : public FontProvider {
public:
  ScaledFontProvider(FontProvider& inner, float scale)
      : m_Inner(inner), m_Scale(scale > 0.0f ? scale : 1.0f) {}
  GlyphInfo Glyph(char32_t character, int pixelSize, bool bold, bool italic) override;
  LineMetrics Line(int pixelSize) override;

private:
  int ScreenSize(int pixelSize) const;
  FontProvider& m_Inner;
  float m_Scale;
};

// Deterministic metrics without a font file: wide (CJK) characters are one em, others half an
// em; every glyph box fills its advance from the descent to 0.7 em.
class FixedFontProvider final : public FontProvider {
public:
  GlyphInfo Glyph(char32_t character, int pixelSize, bool bold, bool italic) override;
  LineMetrics Line(int pixelSize) override;
  static bool IsWide(char32_t character);
};

}  // namespace engine
