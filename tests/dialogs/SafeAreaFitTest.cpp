/*
 * Checks the arithmetic that fits layouts to a safe area, on plain values without an engine or
 * scene. Rectangles are written as x, y, width and height, with y counted from the bottom of the
 * screen. The expected values cover anchors, reference resolution, edge offsets and the test for
 * sizes that can be fitted.
 */
#include <gtest/gtest.h>

#include "foundation/screen/SafeAreaFit.h"

namespace {

using engine::CanvasScaling;
using engine::Rect;
using engine::RectLayout;
using engine::ScaleMode;
using engine::Vector2;

TEST(SafeAreaFitTest, AnchorsCoverTheSafeAreaWithoutOffsets) {
  struct Case {
    Rect safeArea;
    Vector2 screen;
    Vector2 anchorMin;
    Vector2 anchorMax;
  };
  // The upper anchor comes from the far edge, position plus size: in the second case 102 + 2136 =
  // 2238, divided by the screen height of 2340.
  const Case cases[] = {
      {{0, 0, 1080, 1920}, {1080, 1920}, {0, 0}, {1, 1}},
      {{0, 102, 1080, 2136}, {1080, 2340}, {0, 102.0f / 2340}, {1, 2238.0f / 2340}},
      {{132, 0, 2136, 1080}, {2400, 1080}, {132.0f / 2400, 0}, {2268.0f / 2400, 1}},
  };
  for (const Case& c : cases) {
    RectLayout layout;
    // Starting values other than zero show that the call clears the position and the size itself.
    layout.anchoredPosition = {12, -7};
    layout.sizeDelta = {300, 40};
    SafeAreaFit::ApplySafeAreaAnchors(layout, c.safeArea, c.screen);
    EXPECT_EQ(layout.anchoredPosition, (Vector2{0, 0}));
    EXPECT_EQ(layout.sizeDelta, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(layout.anchorMin.x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(layout.anchorMin.y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(layout.anchorMax.x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(layout.anchorMax.y, c.anchorMax.y);
  }
}

TEST(SafeAreaFitTest, ReferenceResolutionGrowsByTheLeftAndBottomInsets) {
  struct Case {
    const char* name;
    Rect safeArea;
    Vector2 screen;
    Vector2 resolution;
    float match;
  };
  const Vector2 base{720, 1280};
  // The match is 1 when the safe area's height to width ratio is at most that of the base, 1280 /
  // 720 = 1.78, and 0 when it is taller. Insets are converted to base units first: 96 px of 2340
  // add 52.5 to the height, and 60 px of 1080 add 40 to the width, counted twice, which gives 800.
  const Case cases[] = {
      {"whole screen, equal ratio matches the height",
       {0, 0, 1080, 1920},
       {1080, 1920},
       {720, 1280},
       1},
      {"taller than the reference matches the width",
       {0, 0, 1080, 2208},
       {1080, 2208},
       {720, 1280},
       0},
      {"bottom inset only grows the height",
       {0, 96, 1080, 2244},
       {1080, 2340},
       {720, 1280 + 96.0f * 1280 / 2340},
       0},
      {"left inset only grows the width twice",
       {60, 0, 960, 1920},
       {1080, 1920},
       {720 + 2 * 60.0f * 720 / 1080, 1280},
       0},
      {"top inset is not added", {0, 0, 1080, 1800}, {1080, 1920}, {720, 1280}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No case expects this resolution or match, so both must have been written by the call.
    CanvasScaling scaling{ScaleMode::ScaleWithScreenSize, 1.0f, {1, 1}, 0.5f};
    ASSERT_TRUE(SafeAreaFit::FitReferenceResolution(scaling, base, c.safeArea, c.screen));
    EXPECT_FLOAT_EQ(scaling.referenceResolution.x, c.resolution.x);
    EXPECT_FLOAT_EQ(scaling.referenceResolution.y, c.resolution.y);
    EXPECT_EQ(scaling.matchWidthOrHeight, c.match);
    // Fitting again starts from the base, so the result is the same.
    ASSERT_TRUE(SafeAreaFit::FitReferenceResolution(scaling, base, c.safeArea, c.screen));
    EXPECT_FLOAT_EQ(scaling.referenceResolution.x, c.resolution.x);
    EXPECT_FLOAT_EQ(scaling.referenceResolution.y, c.resolution.y);
  }
}

TEST(SafeAreaFitTest, AConstantPixelScalerIsNeverChanged) {
  CanvasScaling scaling{ScaleMode::ConstantPixelSize, 2.0f, {800, 600}, 0.25f};
  // The safe area has insets that would change a scaler of the other mode; here the call returns
  // false and leaves the values alone.
  EXPECT_FALSE(
      SafeAreaFit::FitReferenceResolution(scaling, {720, 1280}, {50, 80, 980, 1800}, {1080, 1920}));
  EXPECT_EQ(scaling.referenceResolution, (Vector2{800, 600}));
  EXPECT_EQ(scaling.matchWidthOrHeight, 0.25f);
}

TEST(SafeAreaFitTest, ScreenScalerOffsetsUseLandscapeFactors) {
  const auto none = SafeAreaFit::ScreenScalerOffsets({0, 0, 1080, 1920}, {1080, 1920});
  EXPECT_EQ(none.offsetMin, (Vector2{0, 0}));
  EXPECT_EQ(none.offsetMax, (Vector2{0, 0}));
  // The factors are crossed: horizontal insets scale by 1280 / 1080, so 108 px become 128, and the
  // bottom one by 720 / 1920, so 96 px become 36. The right inset is 1080 - 108 - 864 = 108 and
  // turns negative as an upper offset.
  const auto inset = SafeAreaFit::ScreenScalerOffsets({108, 96, 864, 1824}, {1080, 1920});
  EXPECT_FLOAT_EQ(inset.offsetMin.x, 128.0f);
  EXPECT_FLOAT_EQ(inset.offsetMin.y, 36.0f);
  EXPECT_FLOAT_EQ(inset.offsetMax.x, -128.0f);
  EXPECT_FLOAT_EQ(inset.offsetMax.y, 0.0f);
}

TEST(SafeAreaFitTest, ZeroSizesCannotBeFitted) {
  // A safe area or screen with a zero side is refused, since fitting divides by such sizes.
  EXPECT_TRUE(SafeAreaFit::CanFit({0, 0, 1080, 1920}, {1080, 1920}));
  EXPECT_FALSE(SafeAreaFit::CanFit({0, 0, 0, 0}, {1080, 1920}));
  EXPECT_FALSE(SafeAreaFit::CanFit({0, 0, 1080, 1920}, {0, 0}));
  EXPECT_FALSE(SafeAreaFit::CanFit({0, 0, 1080, 0}, {1080, 1920}));
}

}  // namespace
