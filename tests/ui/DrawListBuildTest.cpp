// When a frame builds its draw list: only when something will draw or capture it. Taps keep
// working on frames that build none.

#include "tests/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace engine::testing {
namespace {

class DrawListBuildTest : public UiFixture {
protected:
  int clicks = 0;
  Label* label = nullptr;

  void SetUp() override {
    GameObject& ok = MakeElement("Ok", canvas, {}, {200, 80});
    ok.AddComponent<Button>().OnClick().AddListener([this] { ++clicks; });
    GameObject& text = h.GetWorld().CreateObject("Text", &ok);
    text.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {}, {200, 80});
    label = &text.AddComponent<Label>();
    label->SetText("OK");
    h.RunFrames(1);
  }

  std::size_t Quads() const { return ui.LastDrawList().QuadCount(); }
};

TEST_F(DrawListBuildTest, AHeadlessFrameBuildsNoDrawListYetTapsAndLabelsWork) {
  h.RunFrames(1);
  EXPECT_EQ(Quads(), 0u);
  EXPECT_EQ(static_cast<HeadlessRenderDevice&>(ui.GetDevice()).PresentedFrames(), 2);

  ASSERT_TRUE(ui.Tap("Canvas/Ok"));
  h.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Quads(), 0u);

  // The text as shown follows a change though no frame laid out its glyphs.
  label->SetText("Cancel");
  h.RunFrames(1);
  EXPECT_EQ(label->ShownText(), "Cancel");
}

TEST_F(DrawListBuildTest, TheFrameWithAScreenshotDueBuildsItsDrawListAndOnlyThatOne) {
  ui.RequestScreenshot("unwritten.png", h.GetTime().FrameCount() + 3);
  int frames = 0;
  while (ui.HasPendingScreenshot() && frames < 10) {
    EXPECT_EQ(Quads(), 0u) << "frame " << frames;
    h.RunFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, 2);
  EXPECT_FALSE(ui.HasPendingScreenshot());
  EXPECT_GE(Quads(), 3u);  // the button's image and the label's two glyphs
  h.RunFrames(1);
  EXPECT_EQ(Quads(), 0u);
}

TEST_F(DrawListBuildTest, KeptOnEveryFrameBuildsIt) {
  ui.KeepBuildingDrawList(true);
  h.RunFrames(1);
  const std::size_t drawn = Quads();
  EXPECT_GE(drawn, 3u);
  h.RunFrames(1);
  EXPECT_EQ(Quads(), drawn);
  ui.KeepBuildingDrawList(false);
  h.RunFrames(1);
  EXPECT_EQ(Quads(), 0u);
}

}  // namespace
}  // namespace engine::testing
