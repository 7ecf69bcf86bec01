// World and local transforms of UI elements on a tall phone screen.

#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

class TallScreenTest : public ::testing::Test {
protected:
  Headless h;
  Presentation ui{h.GetEngine(), Presentation::Headless(nullptr, {1080, 2340})};
};

TEST_F(TallScreenTest, WorldPositionsAreScreenPixelsThroughTheCanvasScale) {
  GameObject& canvas = h.GetWorld().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>().SetReferenceResolution(
      {720, 1280});  // match width: scale 1.5
  GameObject& panel = h.GetWorld().CreateObject("Panel", &canvas);
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.Place({0, 1}, {100, -200}, {300, 300});  // top-left anchored and pivoted
  panelRect.SetLocalEulerAngles({0, 0, 90});
  GameObject& child = h.GetWorld().CreateObject("Child", &panel);
  auto& childRect = child.AddComponent<RectTransform>();
  childRect.Place({0, 0}, {50, 0}, {10, 10});  // 50 units right of the panel's lower-left corner
  h.RunFrames(1);

  EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), 1.5f, 1e-6f);
  const Vector3 panelAt = panelRect.Position();
  EXPECT_NEAR(panelAt.x, 150.0f, 1e-3f);            // 100 units in
  EXPECT_NEAR(panelAt.y, 2340.0f - 300.0f, 1e-3f);  // 200 units down from the top
  // The panel is turned a quarter anticlockwise: its "right" points up, its "down" right.
  const Vector3 childAt = childRect.Position();
  EXPECT_NEAR(childAt.x, panelAt.x + 300 * 1.5f, 1e-2f);
  EXPECT_NEAR(childAt.y, panelAt.y + 50 * 1.5f, 1e-2f);
  EXPECT_NEAR(childRect.EulerAngles().z, 90.0f, 1e-5f);

  childRect.SetPosition({500, 1000, 0});
  EXPECT_NEAR(childRect.Position().x, 500.0f, 1e-2f);
  EXPECT_NEAR(childRect.Position().y, 1000.0f, 1e-2f);
}

}  // namespace
}  // namespace engine::testing
