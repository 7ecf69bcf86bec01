/*
 * Checks how a line of glyphs is bent along a curve, using geometry built by hand so that no font
 * is needed. LayOut makes the straight line, ArchedText::Bend changes its vertices in place, and
 * AngleOf and FootOf read back each glyph's turn and standing point. Expected values follow from
 * the curve's slope at each glyph's parameter and from the rule that feet keep their unbent
 * spacing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "foundation/controls/ArchedText.h"

namespace {

using engine::HorizontalAlignment;
using engine::TextGeometry;
using engine::Vector2;
using VAlign = ArchedText::TextVAlignment;

// The boxes are as wide as the advance, so neighbouring feet on the straight line are exactly 10
// apart.
constexpr float kAdvance = 10.0f;
constexpr float kHeight = 20.0f;

// One line laid out by hand: each visible glyph a 10 x 20 box standing on the baseline y = 0.
TextGeometry LayOut(std::u32string_view text) {
  TextGeometry geometry;
  float pen = 0.0f;
  for (char32_t c : text) {
    // A space keeps its place in characters and moves the pen but gets no vertices. In "A B" the B
    // is character 2, yet its vertices start at 4.
    engine::CharacterInfo info;
    info.character = c;
    info.isVisible = c != U' ';
    info.origin = {pen, 0.0f};
    info.advance = kAdvance;
    if (info.isVisible) {
      info.vertexIndex = static_cast<int>(geometry.vertices.size());
      // The corners go lower left, upper left, upper right, lower right. AngleOf and FootOf depend
      // on this order when they take i and i + 3 as the lower edge.
      for (Vector2 corner : {Vector2{pen, 0}, Vector2{pen, kHeight},
                             Vector2{pen + kAdvance, kHeight}, Vector2{pen + kAdvance, 0}}) {
        geometry.vertices.push_back({engine::Vector3(corner), engine::Color::White(), {}});
      }
    }
    geometry.characters.push_back(info);
    pen += kAdvance;
  }
  return geometry;
}

// The glyph's turn in degrees (-180..180), read from its lower edge.
float AngleOf(const TextGeometry& geometry, std::size_t character) {
  const auto& v = geometry.vertices;
  const int i = geometry.characters[character].vertexIndex;
  const auto lowerEdge = v[i + 3].position - v[i].position;
  return std::atan2(lowerEdge.y, lowerEdge.x) * 180.0f / std::numbers::pi_v<float>;
}

// The middle of the glyph's lower edge: where it stands on the bent baseline.
Vector2 FootOf(const TextGeometry& geometry, std::size_t character) {
  const auto& v = geometry.vertices;
  const int i = geometry.characters[character].vertexIndex;
  return ((v[i].position + v[i + 3].position) * 0.5f).XY();
}

// Taken from a default-constructed control, so the tests bend with the curve a new ArchedText
// starts with.
const engine::AnimationCurve kDefaultCurve = ArchedText().vertexCurve;

TEST(ArchedTextTest, GlyphsTurnWithTheSlopeOfTheDefaultArch) {
  TextGeometry geometry = LayOut(U"ABC");
  ArchedText::Bend(geometry, kDefaultCurve, HorizontalAlignment::Left, VAlign::Base);
  // t = 1/4, 1/2, 3/4 on an arch of height 0.25 with flat keys: slopes 0.75, 0, -0.75.
  const float rising = std::atan(0.75f) * 180.0f / std::numbers::pi_v<float>;
  EXPECT_NEAR(AngleOf(geometry, 0), rising, 0.05f);
  EXPECT_NEAR(AngleOf(geometry, 1), 0.0f, 0.05f);
  EXPECT_NEAR(AngleOf(geometry, 2), -rising, 0.05f);
  // The first glyph stays on its own foot; the next feet follow at the unbent spacing.
  EXPECT_NEAR(FootOf(geometry, 0).x, 5.0f, 1e-4f);
  EXPECT_NEAR(FootOf(geometry, 0).y, 0.0f, 1e-4f);
  // The spacing is measured in a straight line between feet, not along x, so a bent line is
  // narrower than the unbent one.
  EXPECT_NEAR(Vector2::Distance(FootOf(geometry, 0), FootOf(geometry, 1)), kAdvance, 1e-3f);
  EXPECT_NEAR(Vector2::Distance(FootOf(geometry, 1), FootOf(geometry, 2)), kAdvance, 1e-3f);
  EXPECT_GT(FootOf(geometry, 1).y, 0.0f);
  EXPECT_NEAR(FootOf(geometry, 2).y, 0.0f, 0.01f);  // symmetric up to the probe step
}

// The curve's constant 0.3 must not lift the text: only changes in height along the curve move or
// turn glyphs. Centring adds no shift either, since the width is unchanged.
TEST(ArchedTextTest, AFlatCurveKeepsEveryGlyphInPlace) {
  const TextGeometry unbent = LayOut(U"Bingo");
  TextGeometry geometry = unbent;
  const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0, 1, 0.3f);
  ArchedText::Bend(geometry, flat, HorizontalAlignment::Center, VAlign::Base);
  ASSERT_EQ(geometry.vertices.size(), unbent.vertices.size());
  for (std::size_t i = 0; i < unbent.vertices.size(); ++i) {
    EXPECT_NEAR(geometry.vertices[i].position.x, unbent.vertices[i].position.x, 1e-3f);
    EXPECT_NEAR(geometry.vertices[i].position.y, unbent.vertices[i].position.y, 1e-3f);
  }
}

// With one glyph the line has no width to lose, so neither alignment may shift it from its unbent
// foot at (5, 0).
TEST(ArchedTextTest, ASingleGlyphOnlyTurnsAboutItsFoot) {
  for (HorizontalAlignment alignment : {HorizontalAlignment::Right, HorizontalAlignment::Center}) {
    TextGeometry geometry = LayOut(U"A");
    ArchedText::Bend(geometry, kDefaultCurve, alignment, VAlign::Base);
    // t = 1/2: the top of the arch.
    EXPECT_NEAR(AngleOf(geometry, 0), 0.0f, 0.05f);
    EXPECT_NEAR(FootOf(geometry, 0).x, 5.0f, 1e-4f);
    EXPECT_NEAR(FootOf(geometry, 0).y, 0.0f, 1e-4f);
  }
}

TEST(ArchedTextTest, ASpaceCountsForTheParameterAndTheStepSpansIt) {
  // The line has slope 1 everywhere, hence 45 degrees for both letters. The feet lie 20 apart
  // because the space's advance of 10 is added to A's.
  TextGeometry geometry = LayOut(U"A B");
  ArchedText::Bend(geometry, engine::AnimationCurve::Linear(0, 0, 1, 1), HorizontalAlignment::Left,
                   VAlign::Base);
  EXPECT_NEAR(AngleOf(geometry, 0), 45.0f, 0.05f);
  EXPECT_NEAR(AngleOf(geometry, 2), 45.0f, 0.05f);
  EXPECT_NEAR(Vector2::Distance(FootOf(geometry, 0), FootOf(geometry, 2)), 2 * kAdvance, 1e-3f);
}

TEST(ArchedTextTest, AlignmentShiftsKeepTheRightEndAndTheBaseline) {
  TextGeometry right = LayOut(U"ABC");
  ArchedText::Bend(right, kDefaultCurve, HorizontalAlignment::Right, VAlign::Base);
  // C stands at 20 + 5 = 25 before bending. Bending narrows the line, so right alignment has to
  // shift it all to bring C back there.
  EXPECT_NEAR(FootOf(right, 2).x, 25.0f, 1e-3f);

  TextGeometry top = LayOut(U"ABC");
  ArchedText::Bend(top, kDefaultCurve, HorizontalAlignment::Left, VAlign::Top);
  EXPECT_NEAR(FootOf(top, 1).y, 0.0f, 1e-3f);  // the highest foot moves to the baseline
  EXPECT_LT(FootOf(top, 0).y, 0.0f);
}

}  // namespace
