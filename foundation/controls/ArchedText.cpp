/*
 * Lays the glyphs of a text along an arch by editing their vertices in place. Update waits for the
 * label to report a change, has it lay out its text afresh and passes the geometry to Bend. Bend
 * makes two passes: the first turns each glyph and chains it to the one before, the second shifts
 * the whole result to suit the alignments. Glyph positions before bending supply the spacing, and
 * the curve supplies the angles.
 */
#include "foundation/controls/ArchedText.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/ui/Label.h"

namespace {

// The curve is probed this far ahead to read its slope; it also keeps the tangent from ever
// having zero length.
constexpr float kSlopeStep = 0.0001f;
constexpr float kRadiansToDegrees = 57.29578f;

engine::Vector2 Normalized(engine::Vector2 v) {
  const float length = v.Length();
  return length > 0.0f ? v / length : engine::Vector2{};
}

void Move(std::span<engine::GlyphVertex> corners, engine::Vector2 offset) {
  for (auto& corner : corners) {
    corner.position.x += offset.x;
    corner.position.y += offset.y;
  }
}

void Rotate(std::span<engine::GlyphVertex> corners, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  for (auto& corner : corners) {
    const float x = corner.position.x;
    const float y = corner.position.y;
    corner.position.x = x * c - y * s;
    corner.position.y = x * s + y * c;
  }
}

}  // namespace

void ArchedText::Bend(engine::TextGeometry& geometry, const engine::AnimationCurve& curve,
                      engine::HorizontalAlignment hAlignment, TextVAlignment vAlignment) {
  const std::size_t count = geometry.characters.size();
  if (count == 0) {
    return;
  }
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one. Both passes use this same test, so the glyphs shifted at the end are exactly those that
  // were bent.
  auto hasGlyph = [&geometry](const engine::CharacterInfo& info) {
    return info.isVisible && info.vertexIndex >= 0 &&
           static_cast<std::size_t>(info.vertexIndex) + 4 <= geometry.vertices.size();
  };
  auto cornersOf = [&geometry](const engine::CharacterInfo& info) {
    return std::span<engine::GlyphVertex>(geometry.vertices)
        .subspan(static_cast<std::size_t>(info.vertexIndex), 4);
  };

  bool hasPrevious = false;
  engine::Vector2 previousMid;
  engine::Vector2 previousTangent;
  engine::Vector2 anchor;
  float firstBaseline = 0.0f;
  float lowest = std::numeric_limits<float>::max();
  // The negated maximum is needed because min() for a float is the smallest positive value, which
  // would hide negative heights.
  float highest = -std::numeric_limits<float>::max();

  for (std::size_t i = 0; i < count; ++i) {
    const engine::CharacterInfo& info = geometry.characters[i];
    if (!hasGlyph(info)) {
      continue;
    }
    auto corners = cornersOf(info);
    // The glyph's pivot: halfway between opposite corners in x, on the baseline in y. Moving it to
    // the origin makes Rotate, which turns about the origin, spin the glyph on its own foot.
    const engine::Vector2 mid{(corners[0].position.x + corners[2].position.x) * 0.5f,
                              info.baseline};
    Move(corners, -mid);

    // Invisible characters count too, so spaces take up their share of the curve. Three characters
    // sample at 0.25, 0.5 and 0.75, never at the ends.
    const float t = static_cast<float>(i + 1) / static_cast<float>(count + 1);
    const float slope = curve.Evaluate(t + kSlopeStep) - curve.Evaluate(t);
    const engine::Vector2 tangent = Normalized({kSlopeStep, slope});
    const float angle = std::acos(tangent.x) * kRadiansToDegrees;
    // acos can't tell up from down, so the slope's sign decides. A rise equal to the step gives 45
    // degrees; the same fall gives 315.
    Rotate(corners, slope > 0.0f ? angle : 360.0f - angle);

    if (!hasPrevious) {
      anchor = mid;
      firstBaseline = info.baseline;
    } else {
      const engine::Vector2 sum = previousTangent + tangent;
      const engine::Vector2 direction =
          sum.Length() > 0.00001f ? Normalized(sum) : engine::Vector2{};
      // The distance comes from the unbent layout, so the spacing between glyph centres is kept
      // however steep the curve gets.
      anchor += direction * engine::Vector2::Distance(previousMid, mid);
    }
    Move(corners, anchor);
    lowest = std::min(lowest, anchor.y);
    highest = std::max(highest, anchor.y);

    hasPrevious = true;
    previousMid = mid;
    previousTangent = tangent;
  }
  if (!hasPrevious) {
    return;
  }
  const engine::Vector2 lastMid = previousMid;

  // The first glyph kept its place, so Left needs no shift. If the last glyph stood at x = 300 and
  // the chain ends at 280, Right moves everything by 20 and Center by 10.
  float dx = 0.0f;
  if (hAlignment == engine::HorizontalAlignment::Right) {
    dx = lastMid.x - anchor.x;
  } else if (hAlignment == engine::HorizontalAlignment::Center) {
    dx = (lastMid.x - anchor.x) * 0.5f;
  }
  float dy = 0.0f;
  if (vAlignment == TextVAlignment::Top) {
    dy = firstBaseline - highest;
  } else if (vAlignment == TextVAlignment::Bottom) {
    dy = firstBaseline - lowest;
  }
  if (hAlignment == engine::HorizontalAlignment::Left && vAlignment == TextVAlignment::Base) {
    return;
  }
  for (const engine::CharacterInfo& info : geometry.characters) {
    if (hasGlyph(info)) {
      Move(cornersOf(info), {dx, dy});
    }
  }
}

void ArchedText::Awake() { textComponent = GetComponent<engine::Label>(); }

void ArchedText::Update() {
  engine::Label* label = textComponent.Get();
  if (!label) {
    if (!hasLoggedMissingLabel) {
      hasLoggedMissingLabel = true;
      engine::Log::Error(GetGameObject().Path() + ": ArchedText needs a label on its object");
    }
    return;
  }
  // Only the label is asked: a new curve or alignment set on this component shows at the label's
  // next change.
  if (!label->HavePropertiesChanged()) {
    return;
  }
  // Each bend starts from freshly laid-out glyphs; the label then draws what is left here.
  label->ForceMeshUpdate();
  Bend(label->TextInfo(), vertexCurve, hAlignment, vAlignment);
}
