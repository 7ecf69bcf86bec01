// Layout rectangles and canvas scaling: the numbers every screen's layout stands on.

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

// Checks RectLayout and CanvasScaling as plain values, with no world or canvas object behind them.
// Each RectCase pairs a layout and a parent size with two expected results: the element's
// rectangle around its own pivot, and where that pivot falls in the parent. The scaling tests turn
// a screen size into a scale factor and a canvas size.
struct RectCase {
  const char* name;
  RectLayout layout;
  Vector2 parentSize;
  Rect expectedLocal;     // in the element's own space, origin at its pivot
  Vector2 expectedPivot;  // the pivot in the parent's space (parent pivot at the centre)
};

TEST(RectLayoutTest, SizeAndPositionFromAnchorsPivotAndSizeDelta) {
  const Vector2 parent{720, 1280};
  // Size is the anchor span times the parent size plus the size delta. The inset case gives 720 *
  // 1 - 40 = 680 wide and 0 + 120 high, so a pivot of (0.5, 1) puts the lower-left corner at
  // (-340, -120).
  const RectCase cases[] = {
      {"centred fixed size",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       parent,
       {-100, -50, 200, 100},
       {0, 0}},
      {"stretch fills the parent", RectLayout::Stretch(), parent, {-360, -640, 720, 1280}, {0, 0}},
      {"lower-left anchor, lower-left pivot",
       {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}},
       parent,
       {0, 0, 50, 60},
       {-350, -620}},
      {"top-right anchor, top-right pivot",
       {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}},
       parent,
       {-50, -60, 50, 60},
       {350, 620}},
      {"horizontal stretch with inset",
       {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}},
       parent,
       {-340, -120, 680, 120},
       {0, 640}},
      {"stretch with pivot offset",
       {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {0, 0}},
       {400, 200},
       {0, 0, 200, 100},
       {-95, -95}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Centring the parent on the origin makes the expected pivots count from its middle: the last
    // case lands at -200 + 0.25 * 400 + 5 = -95.
    const Rect parentRect{-c.parentSize.x / 2, -c.parentSize.y / 2, c.parentSize.x, c.parentSize.y};
    EXPECT_EQ(c.layout.LocalRect(c.parentSize), c.expectedLocal);
    EXPECT_EQ(c.layout.PivotInParent(parentRect), c.expectedPivot);
  }
}

TEST(RectLayoutTest, CornerOffsetsMoveOneCornerAndKeepTheOther) {
  RectLayout layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  layout.SetOffsetMin({20, 30});
  EXPECT_EQ(layout.OffsetMin(), (Vector2{20, 30}));
  EXPECT_EQ(layout.OffsetMax(), (Vector2{0, 0}));
  layout.SetOffsetMax({-20, 0});
  EXPECT_EQ(layout.OffsetMin(), (Vector2{20, 30}));
  EXPECT_EQ(layout.OffsetMax(), (Vector2{-20, 0}));
  // Width is 720 - 20 - 20 = 680 and height 1280 - 30 - 0 = 1250.
  EXPECT_EQ(layout.LocalRect({720, 1280}).Size(), (Vector2{680, 1250}));
}

TEST(CanvasScalingTest, ScaleFactorForATallPhoneOnThePortraitReference) {
  struct Case {
    float match;
    float expectedScale;
  };
  // The axis ratios are 1080 / 720 = 1.5 and 2340 / 1280 = 1.828125; a match of 0.5 gives their
  // geometric mean, not the arithmetic 1.6640625.
  const Case cases[] = {{0.0f, 1.5f}, {0.5f, 1.6559553f}, {1.0f, 1.828125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.match);
    CanvasScaling scaling{ScaleMode::ScaleWithScreenSize, 1.0f, {720, 1280}, c.match};
    EXPECT_NEAR(scaling.ScaleFactorFor({1080, 2340}), c.expectedScale, 1e-5f);
    const Vector2 canvas = scaling.CanvasSizeFor({1080, 2340});
    EXPECT_NEAR(canvas.x * c.expectedScale, 1080.0f, 1e-2f);
  }
  // Width matched: the canvas keeps the reference width and grows in height.
  CanvasScaling width{ScaleMode::ScaleWithScreenSize, 1.0f, {720, 1280}, 0.0f};
  EXPECT_NEAR(width.CanvasSizeFor({1080, 2340}).y, 1560.0f, 1e-2f);
}

TEST(CanvasScalingTest, ConstantPixelSizeIgnoresTheScreen) {
  CanvasScaling scaling{ScaleMode::ConstantPixelSize, 2.0f, {720, 1280}, 0.5f};
  EXPECT_FLOAT_EQ(scaling.ScaleFactorFor({1080, 2340}), 2.0f);
}

}  // namespace
}  // namespace engine
