#pragma once
// A text label: rich text (RichText.h) or, with rich text switched off, the text exactly as
// given (player and server names). Its glyph geometry is built on demand and kept: components
// may read it (characters, glyph corners) and rewrite the corners, and the label draws what
// they left until one of its properties changes, which rebuilds the geometry from scratch.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Label final : public Graphic {
public:
  const std::string& Text() const { return m_Text; }
  void SetText(std::string text);
  float FontSize() const { return m_FontSize; }
  void SetFontSize(float size);
  bool IsRichText() const { return m_IsRichText; }
  void SetRichText(bool isRichText);
  bool IsBold() const { return m_IsBold; }
  void SetBold(bool isBold);
  const TextLayoutOptions& Options() const { return m_Options; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
  void SetWrap(bool wrap);
  void SetLineSpacing(float spacing);
  void SetColor(const Color& color) override;

  // True when a property changed since the geometry was last built.
  bool HavePropertiesChanged() const { return m_IsDirty; }
  // Builds the glyph geometry now, from the current text and rectangle.
  void ForceMeshUpdate();
  // The geometry as built (and perhaps rewritten by a component since).
  TextGeometry& TextInfo() { return m_Geometry; }
  const TextGeometry& TextInfo() const { return m_Geometry; }
  // The text as shown: tags removed (UTF-8). Builds the geometry first when a property or the
  // rectangle changed since (a frame nobody draws does not build it).
  std::string ShownText();
  Vector2 PreferredSize();

  void Populate(const DrawContext& context) override;

private:
  void Rebuild(FontProvider& fonts, float screenScale);

  std::string m_Text;
  float m_FontSize = 32.0f;
  bool m_IsRichText = true;
  bool m_IsBold = false;
  TextLayoutOptions m_Options;
  TextGeometry m_Geometry;
  Vector2 m_BuiltSize{-1, -1};  // the rectangle size the geometry was built for
  float m_BuiltScale = 1.0f;    // screen pixels per unit the glyphs were rasterised for
  bool m_IsDirty = true;
};

}  // namespace engine
