/*
 * Builds a label's glyph geometry when it is needed and draws it as one quad per glyph. The
 * setters just mark the label dirty; Populate, or a query such as ShownText, then calls Rebuild,
 * which parses the text, lays it out in the rectangle and notes the size and scale it was built
 * for. Later draws compare against those notes and reuse the geometry while they still fit.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Label::SetText(std::string text) {
  // An unchanged text keeps the geometry, and with it any corners a component has rewritten.
  if (text == m_Text) return;
  m_Text = std::move(text);
  m_IsDirty = true;
}

void Label::SetFontSize(float size) {
  m_FontSize = size;
  m_IsDirty = true;
}

void Label::SetRichText(bool isRichText) {
  m_IsRichText = isRichText;
  m_IsDirty = true;
}

void Label::SetBold(bool isBold) {
  m_IsBold = isBold;
  m_IsDirty = true;
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  m_Options.horizontal = horizontal;
  m_Options.vertical = vertical;
  m_IsDirty = true;
}

void Label::SetWrap(bool wrap) {
  m_Options.wrap = wrap;
  m_IsDirty = true;
}

void Label::SetLineSpacing(float spacing) {
  m_Options.lineSpacing = spacing;
  m_IsDirty = true;
}

void Label::SetColor(const Color& color) {
  if (color == GetColor()) return;
  Graphic::SetColor(color);
  m_IsDirty = true;
}

void Label::Rebuild(FontProvider& screenFonts, float screenScale) {
  ScaledFontProvider fonts(screenFonts, screenScale);
  TextStyle base;
  base.color = GetColor();
  base.size = m_FontSize;
  base.bold = m_IsBold;
  const auto chars = RichText::Parse(m_Text, base, m_IsRichText);
  const Rect rect = GetRectTransform().GetRect();
  m_Geometry = LayoutText(chars, fonts, rect, m_Options);
  m_BuiltSize = rect.Size();
  m_BuiltScale = screenScale;
  m_IsDirty = false;
}

void Label::ForceMeshUpdate() {
  if (Presentation::HasCurrent()) {
    // There is no draw context here, so the scale of the last build is used; Populate rebuilds if
    // the real one turns out different.
    Rebuild(Presentation::Current().GetDevice().Fonts(), m_BuiltScale);
    return;
  }
  FixedFontProvider fonts;  // no presentation running (tools): fixed metrics
  Rebuild(fonts, 1.0f);
}

std::string Label::ShownText() {
  if (m_IsDirty || !(GetRectTransform().GetRect().Size() == m_BuiltSize)) ForceMeshUpdate();
  std::string out;
  for (const CharacterInfo& c : m_Geometry.characters) utf8::Append(out, c.character);
  return out;
}

Vector2 Label::PreferredSize() {
  if (m_IsDirty) ForceMeshUpdate();
  return m_Geometry.preferredSize;
}

void Label::Populate(const DrawContext& context) {
  // A resized rectangle wraps and aligns differently, and a new screen scale needs glyphs of
  // another pixel size: rebuild as for a changed property. (A scale tween on the label's
  // parent rebuilds every frame; text scaled that way is rare and short.)
  const float scale = std::sqrt(std::abs(context.world.Determinant()));
  // A tolerance of one percent: glyphs built at 2.0 are kept at 2.01 and rebuilt at 2.03.
  const bool isNewScale = std::abs(scale - m_BuiltScale) > m_BuiltScale * 0.01f;
  if (m_IsDirty || !(context.rect.Size() == m_BuiltSize) || isNewScale) {
    Rebuild(context.device.Fonts(), scale > 0.0f ? scale : 1.0f);
  }
  const auto& vertices = m_Geometry.vertices;
  // Four vertices make a glyph, and the bound leaves out an incomplete last group: 10 vertices
  // draw 2 quads, an empty list none.
  for (std::size_t glyph = 0; glyph * 4 + 3 < vertices.size(); ++glyph) {
    const GlyphVertex* v = &vertices[glyph * 4];
    const Vector2 corners[4] = {v[0].position.XY(), v[1].position.XY(), v[2].position.XY(),
                                v[3].position.XY()};
    const Vector2 uvs[4] = {v[0].uv, v[1].uv, v[2].uv, v[3].uv};
    const TextureId texture =
        glyph < m_Geometry.textures.size() ? m_Geometry.textures[glyph] : TextureId::None;
    // The label's colour is already in the vertices through the base style, so just the state tint
    // is applied. The first vertex colours the whole quad.
    context.AddQuad(texture, corners, uvs, v[0].color * StateTint());
  }
}

}  // namespace engine
