/*
 * Drives the widget components on a headless engine. Each test builds elements under one canvas,
 * gives a widget the parts it works on, and reads the result back from the label, image, group or
 * log. The icon and time-limit widgets are read right after a call, while the number and arched
 * texts are read only after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/testing/Headless.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "foundation/controls/ArchedText.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/RewardWidgets.h"

namespace {

using engine::TimeSpan;

class WidgetsTest : public ::testing::Test {
protected:
  engine::World& World() { return m_Headless.GetWorld(); }
  engine::GameObject& Element(const char* name, engine::GameObject* parent) {
    return SceneBuilding::MakeElement(
        *parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
  }

  // Members are built in declaration order, and the presentation and the canvas both draw on the
  // headless engine, so it must stay first. Destruction runs in reverse, so the presentation goes
  // before the engine it was given.
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui{m_Headless.GetEngine(), engine::Presentation::Headless()};
  engine::GameObject& m_Canvas = SceneBuilding::MakeCanvas(World(), "Canvas", 0);
};

TEST_F(WidgetsTest, GetItemNodeShowsAnAmountOrHours) {
  engine::GameObject& node = Element("Reward", &m_Canvas);
  auto& widget = node.AddComponent<Orvessa::GetItemNode>();
  auto& icon = node.AddComponent<engine::Image>();
  auto& label = Element("Volume", &node).AddComponent<engine::Label>();
  widget.icon = &icon;
  widget.volumeText = &label;
  const auto sprite = std::make_shared<engine::Sprite>();

  widget.Initailzie(sprite, 3);
  EXPECT_EQ(label.Text(), "x3");
  EXPECT_EQ(icon.GetSprite(), sprite);
  // The null sprite must clear the icon set by the call before, not leave it showing, and the
  // hours replace the amount on the same label.
  widget.SetTime(nullptr, 24);
  EXPECT_EQ(label.Text(), "24h");
  EXPECT_EQ(icon.GetSprite(), nullptr);
}

TEST_F(WidgetsTest, TimeLimitedItemViewShowsTheBoostOrItsEnd) {
  engine::GameObject& badge = Element("Badge", &m_Canvas);
  auto& view = badge.AddComponent<Orvessa::TimeLimitedItemView>();
  auto& group = badge.AddComponent<engine::CanvasGroup>();
  engine::GameObject& running = Element("Running", &badge);
  engine::GameObject& ended = Element("Ended", &badge);
  auto& timer = Element("Timer", &running).AddComponent<engine::Label>();
  view.timer = &timer;
  view.parentObj = &running;
  view.deactiveObj = &ended;
  view.canvasGroup = &group;

  view.Set(TimeSpan::FromHours(5) + TimeSpan::FromMinutes(7));
  EXPECT_TRUE(running.IsActiveSelf());
  EXPECT_FALSE(ended.IsActiveSelf());
  EXPECT_EQ(group.Alpha(), 1.0f);
  EXPECT_EQ(timer.Text(), "05h07m");

  // Still above zero, yet 0.9 seconds already counts as ended: the two parts swap, the group fades
  // to 0.4, and the timer text is written even though its parent is now off.
  view.Set(TimeSpan::FromSeconds(0.9));
  EXPECT_FALSE(running.IsActiveSelf());
  EXPECT_TRUE(ended.IsActiveSelf());
  EXPECT_FLOAT_EQ(group.Alpha(), 0.4f);
  EXPECT_EQ(timer.Text(), "00m00s");

  // Unset parts are skipped.
  auto& bare = Element("Bare", &m_Canvas).AddComponent<Orvessa::TimeLimitedItemView>();
  bare.Set(TimeSpan::FromMinutes(1));
}

TEST_F(WidgetsTest, ChangeNumberTextFollowsItsAnimatedNumber) {
  engine::GameObject& object = Element("Count", &m_Canvas);
  auto& label = object.AddComponent<engine::Label>();
  auto& number = object.AddComponent<Orvessa::ChangeNumberText>();
  number.Reset();
  EXPECT_TRUE(number.SetAnimatedProperty("countDownNum", 3.0f));
  // The return value tells whether the component knows the property name, so an unknown one is
  // refused rather than ignored silently.
  EXPECT_FALSE(number.SetAnimatedProperty("alpha", 1.0f));
  m_Headless.RunFrames(1);
  EXPECT_EQ(label.Text(), "3");
}

TEST_F(WidgetsTest, ArchedTextBendsItsLabelWhenTheTextChanges) {
  engine::GameObject& object = Element("Title", &m_Canvas);
  auto& label = object.AddComponent<engine::Label>();
  label.SetText("BINGO");
  object.AddComponent<ArchedText>();
  m_Headless.RunFrames(1);
  EXPECT_FALSE(label.HavePropertiesChanged());
  const auto& info = label.TextInfo();
  ASSERT_EQ(info.characters.size(), 5u);
  // Slope in degrees of the edge from a character's first vertex to its fourth; an edge running
  // equally right and up gives 45.
  auto angle = [&info](std::size_t i) {
    const auto& v = info.vertices;
    const int at = info.characters[i].vertexIndex;
    const auto edge = v[at + 3].position - v[at].position;
    return std::atan2(edge.y, edge.x) * 180.0f / std::numbers::pi_v<float>;
  };
  EXPECT_GT(angle(0), 10.0f);  // rising at the start, level at the top, falling at the end
  EXPECT_NEAR(angle(2), 0.0f, 0.5f);
  EXPECT_LT(angle(4), -10.0f);
  // "BINGO" has five letters, so index 2 is the middle and the first and last letters must tilt by
  // the same amount in opposite directions.
  EXPECT_NEAR(angle(0), -angle(4), 0.5f);

  // Without a label the component says so once and does nothing.
  engine::GameObject& bare = Element("Bare", &m_Canvas);
  bare.AddComponent<ArchedText>();
  // Three frames against a count of one shows that the message is not repeated every frame.
  m_Headless.RunFrames(3);
  EXPECT_EQ(m_Headless.Log().Count("Canvas/Bare: ArchedText needs a label on its object"), 1u);
}

}  // namespace
