#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Label;
}

// Bends the rich-text label on its own object along a curve: each glyph is turned by the
// curve's slope at its place in the text and the glyphs are chained along the averaged
// tangents, so only the curve's shape matters, not its values. The bend is rebuilt whenever the
// label's properties change; each rebuild starts from the label's fresh geometry. Without a
// label on its object the component logs once and does nothing.
class ArchedText : public engine::Component {
public:
  enum class TextVAlignment { Base = 0, Top = 1, Bottom = 2 };

  TextVAlignment vAlignment = TextVAlignment::Base;
  engine::HorizontalAlignment hAlignment = engine::HorizontalAlignment::Left;
  // An arch that is level at both ends and at its top.
  engine::AnimationCurve vertexCurve{
      {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};

  // Bends laid-out glyphs in place (the label's geometry, or any other).
  static void Bend(engine::TextGeometry& geometry, const engine::AnimationCurve& curve,
                   engine::HorizontalAlignment hAlignment, TextVAlignment vAlignment);

protected:
  void Awake() override;
  void Update() override;

private:
  engine::Ref<engine::Label> textComponent;
  bool hasLoggedMissingLabel = false;
};
