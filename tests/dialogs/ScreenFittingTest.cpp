/*
 * Runs the screen fitting components on real objects in a headless engine, with a phone screen
 * whose safe area can be changed during a test. Checks made right after AddComponent cover what a
 * component does on creation, and checks after RunFrames cover whether it follows later changes.
 * The components differ in this: some follow the safe area from frame to frame, others act only
 * when created, enabled or validated.
 */
#include <gtest/gtest.h>

#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/ScreenFitting.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// A 1080 x 2340 phone whose system bars take 96 px at the bottom and 120 px at the top.
class ScreenFittingTest : public ::testing::Test {
protected:
  static constexpr Vector2 kScreen{1080, 2340};
  // The upper edge lies at 96 + 2124 = 2220, which is where the 2220 / 2340 in the expected
  // anchors comes from.
  static constexpr Rect kSafeArea{0, 96, 1080, 2124};

  // Set before a test body runs, so components fit to these insets as soon as they are added.
  ScreenFittingTest() { Screen().SetSafeArea(kSafeArea); }

  engine::Screen& Screen() { return m_Ui.GetScreen(); }

  RectTransform& MakePanel(const char* name) {
    engine::GameObject& object = m_Headless.GetWorld().CreateObject(name);
    auto& rect = object.AddComponent<RectTransform>();
    // Centred anchors with a position and a size, so that a fit changes each of them visibly.
    rect.Place({0.5f, 0.5f}, {10, 20}, {300, 200});
    return rect;
  }

  static void ExpectAnchors(const RectTransform& rect, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, min.x);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, min.y);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, max.x);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, max.y);
  }

  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui{m_Headless.GetEngine(),
                            engine::Presentation::Headless(nullptr, kScreen)};
};

TEST_F(ScreenFittingTest, SafeAreaPaddingFitsAtCreationAndAfterEachChange) {
  RectTransform& rect = MakePanel("Panel");
  // Shows that the fit also resets the scale to one.
  rect.SetLocalScale({2, 2, 1});
  rect.GetGameObject().AddComponent<SafeAreaPadding>();
  ExpectAnchors(rect, {0, 96.0f / 2340}, {1, 2220.0f / 2340});
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(rect.SizeDelta(), (Vector2{0, 0}));
  EXPECT_EQ(rect.LocalScale(), engine::Vector3::One());

  Screen().SetSafeArea({0, 0, 1080, 2340});  // the system bars went away
  m_Headless.RunFrames(1);
  ExpectAnchors(rect, {0, 0}, {1, 1});
}

TEST_F(ScreenFittingTest, SafeAreaPaddingWaitsForASafeAreaWithASize) {
  Screen().SetSafeArea({0, 0, 0, 0});
  RectTransform& rect = MakePanel("Panel");
  rect.GetGameObject().AddComponent<SafeAreaPadding>();
  m_Headless.RunFrames(2);
  // With no usable safe area the panel keeps the placing from MakePanel, and is not collapsed to
  // nothing.
  ExpectAnchors(rect, {0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_EQ(rect.SizeDelta(), (Vector2{300, 200}));

  Screen().SetSafeArea(kSafeArea);
  m_Headless.RunFrames(1);
  ExpectAnchors(rect, {0, 96.0f / 2340}, {1, 2220.0f / 2340});
}

TEST_F(ScreenFittingTest, CanvasScalerInitializerGrowsTheScenesResolution) {
  engine::GameObject& canvas = m_Headless.GetWorld().CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  // Has to come before the initializer is added, because that takes the scaler's current
  // resolution as the base it grows from.
  scaler.SetReferenceResolution({720, 1280});
  auto& initializer = canvas.AddComponent<CanvasScalerInitializer>();
  EXPECT_EQ(initializer.resolution, (Vector2{720, 1280}));
  EXPECT_FLOAT_EQ(scaler.ReferenceResolution().x, 720.0f);
  EXPECT_FLOAT_EQ(scaler.ReferenceResolution().y, 1280.0f + 96.0f * 1280 / 2340);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 0.0f);  // 2124 / 1080 is taller than 1280 / 720

  Screen().SetSafeArea({0, 0, 1080, 1920});
  m_Headless.RunFrames(1);
  // Back to exactly 1280, not grown from the earlier 1332.5: each fit starts from the stored base.
  // The ratio 1920 / 1080 equals that of the base, so the height is matched.
  EXPECT_EQ(scaler.ReferenceResolution(), (Vector2{720, 1280}));
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
}

TEST_F(ScreenFittingTest, ACanvasScalerOfAnotherModeIsNeverChanged) {
  engine::GameObject& canvas = m_Headless.GetWorld().CreateObject("Canvas");
  // Kept inactive until the mode and values are set, so the initializer comes to life on a
  // finished scaler.
  canvas.SetActive(false);
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.SetScaleMode(engine::ScaleMode::ConstantPixelSize);
  scaler.SetReferenceResolution({800, 600});
  scaler.SetMatchWidthOrHeight(0.5f);
  canvas.AddComponent<CanvasScalerInitializer>();
  canvas.SetActive(true);
  m_Headless.RunFrames(3);
  EXPECT_EQ(scaler.ReferenceResolution(), (Vector2{800, 600}));
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 0.5f);
}

TEST_F(ScreenFittingTest, SafeAreaPanelFitsOnlyWhenEnabledUnderANewSafeArea) {
  RectTransform& rect = MakePanel("Panel");
  auto& bare = rect.GetGameObject().AddComponent<SafeAreaPanel>();  // no rectangle set
  ExpectAnchors(rect, {0.5f, 0.5f}, {0.5f, 0.5f});

  // Enabling is what triggers a fit. The first enabling had no rectangle and did not count the
  // safe area as done, or this second one would skip it.
  bare.SetEnabled(false);
  bare.m_RectTransform = &rect;
  bare.SetEnabled(true);
  ExpectAnchors(rect, {0, 96.0f / 2340}, {1, 2220.0f / 2340});

  // Enabled again under the same safe area: the layout is left as it is now.
  rect.SetAnchorMin({0.25f, 0.25f});
  bare.SetEnabled(false);
  bare.SetEnabled(true);
  ExpectAnchors(rect, {0.25f, 0.25f}, {1, 2220.0f / 2340});

  // It does not watch the safe area between enablings.
  Screen().SetSafeArea({0, 0, 1080, 2340});
  m_Headless.RunFrames(2);
  ExpectAnchors(rect, {0.25f, 0.25f}, {1, 2220.0f / 2340});
}

TEST_F(ScreenFittingTest, SafeAreaScreenScalerMovesItsEdgesOnce) {
  // Insets of 54 px left and right and 117 px at the bottom and top. The top one is ignored, as
  // the upper offset of 0 below shows.
  Screen().SetSafeArea({54, 117, 972, 2106});
  RectTransform& rect = MakePanel("Panel");
  rect.Stretch();
  rect.GetGameObject().AddComponent<SafeAreaScreenScaler>();
  // The same crossed factors as in the plain calculation: 54 * 1280 / 1080 = 64 across, and 117 *
  // 720 / 2340 = 36 up.
  EXPECT_FLOAT_EQ(rect.OffsetMin().x, 54.0f * 1280 / 1080);
  EXPECT_FLOAT_EQ(rect.OffsetMin().y, 117.0f * 720 / 2340);
  EXPECT_FLOAT_EQ(rect.OffsetMax().x, -54.0f * 1280 / 1080);
  EXPECT_FLOAT_EQ(rect.OffsetMax().y, 0.0f);

  // Without a layout rectangle there is nothing to move.
  engine::GameObject& plain = m_Headless.GetWorld().CreateObject("Plain");
  plain.AddComponent<SafeAreaScreenScaler>();
  // The component does not add a layout rectangle of its own.
  EXPECT_EQ(RectTransform::Of(plain), nullptr);
}

TEST_F(ScreenFittingTest, RaycastPaddingSetterWritesTheImagesTouchMargins) {
  engine::GameObject& button = m_Headless.GetWorld().CreateObject("Button");
  auto& image = button.AddComponent<engine::Image>();
  auto& setter = button.AddComponent<Orvessa::RaycastPaddingSetter>();
  m_Headless.RunFrames(1);
  EXPECT_EQ(image.RaycastPadding().left, 0.0f);  // nothing during play
  // Only the right margin is changed; the other three keep the setter's default of -10, and
  // OnValidate writes all four to the image.
  setter.right = 4;
  setter.OnValidate();
  EXPECT_EQ(image.RaycastPadding().left, -10.0f);
  EXPECT_EQ(image.RaycastPadding().bottom, -10.0f);
  EXPECT_EQ(image.RaycastPadding().right, 4.0f);
  EXPECT_EQ(image.RaycastPadding().top, -10.0f);
}

}  // namespace
