/*
 * Drives guarded buttons and scroll placements frame by frame in a headless engine. Components and
 * lists are built under a shared canvas, then time moves on only through RunFrames, so each wait
 * can be checked just before and just after its end. At normal time scale a frame is 1/60 s, and a
 * scale of 2 makes it 1/30 s of game time. Scroll moves that return a task are started detached,
 * and flags report whether they ended or were cancelled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tasks/Task.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/controls/ButtonGuards.h"
#include "foundation/controls/ScrollSets.h"
#include "foundation/scenes/SceneBuilding.h"

namespace {

using engine::RectLayout;
using engine::Vector2;

class ControlsTest : public ::testing::Test {
protected:
  engine::World& World() { return m_Headless.GetWorld(); }

  engine::GameObject& MakeButton(const char* name) {
    engine::GameObject& object = SceneBuilding::MakeElement(
        m_Canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80}});
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    return object;
  }

  // The order of these members matters: the presentation and the canvas are both built from the
  // engine, so it must come first and be destroyed last.
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui{m_Headless.GetEngine(), engine::Presentation::Headless()};
  engine::GameObject& m_Canvas = SceneBuilding::MakeCanvas(World(), "Canvas", 0);
};

TEST_F(ControlsTest, DelayedActiveButtonWaitsForTheScaledTime) {
  engine::GameObject& object = MakeButton("Start");
  auto& button = *object.GetComponent<engine::Button>();
  // Switched off before the guard is added, so that the wait begins at the SetActive(true) below,
  // when its button is already set.
  object.SetActive(false);
  auto& delay = object.AddComponent<DelayedActiveButton>();
  delay.button = &button;
  m_Headless.GetTime().SetTimeScale(2.0f);

  object.SetActive(true);
  // The button is held back as soon as the object becomes active, before any frame has run.
  EXPECT_FALSE(button.IsInteractable());
  m_Headless.RunFrames(58);  // 58 / 30 s of game time
  EXPECT_FALSE(button.IsInteractable());
  m_Headless.RunFrames(3);  // two seconds of game time: one second of real time
  EXPECT_TRUE(button.IsInteractable());

  // Hidden halfway through a new wait: the wait stops and the button stays held back.
  object.SetActive(false);
  object.SetActive(true);
  // 30 frames are one of the two seconds. The 60 hidden frames that follow would cover the rest if
  // the wait went on while hidden.
  m_Headless.RunFrames(30);
  object.SetActive(false);
  m_Headless.RunFrames(60);
  EXPECT_FALSE(button.IsInteractable());
  object.SetActive(true);
  // Showing the object again starts a full wait: 61 frames are 61 / 30 s, just over two seconds,
  // with nothing credited from the earlier half.
  m_Headless.RunFrames(61);
  EXPECT_TRUE(button.IsInteractable());

  // Without a wait the button is released within SetActive itself, so no frame is run before the
  // check.
  delay.activateTime = 0.0f;
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_TRUE(button.IsInteractable());
}

// At scale 2 the half second lasts 15 frames. The second tap comes 11 frames after the first, at
// about 0.37 s, and the button is checked again after 17 frames, at about 0.57 s.
TEST_F(ControlsTest, MultipleClickPreventerIgnoresTapsForHalfAScaledSecond) {
  engine::GameObject& object = MakeButton("Buy");
  auto& button = *object.GetComponent<engine::Button>();
  int clicks = 0;
  button.OnClick().AddListener([&clicks] { ++clicks; });
  // As a scene builds it: the settings are in place when the component is created.
  World().BeginSceneBuild();
  auto& preventer = object.AddComponent<MultipleClickPreventer>();
  preventer.button = &button;
  World().EndSceneBuild();
  m_Headless.GetTime().SetTimeScale(2.0f);

  ASSERT_TRUE(m_Ui.Tap("Buy"));
  m_Headless.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.IsEnabled());
  EXPECT_TRUE(button.IsInteractable());  // the look stays
  m_Headless.RunFrames(10);              // a third of a scaled second
  // Tap still succeeds on the switched-off button, so its result does not tell whether a click was
  // delivered; only the count does.
  ASSERT_TRUE(m_Ui.Tap("Buy"));
  m_Headless.RunFrames(1);
  EXPECT_EQ(clicks, 1);
  m_Headless.RunFrames(5);
  EXPECT_TRUE(button.IsEnabled());
  ASSERT_TRUE(m_Ui.Tap("Buy"));
  m_Headless.RunFrames(1);
  EXPECT_EQ(clicks, 2);

  // Hidden within the interval: the button is not left switched off.
  object.SetActive(false);
  EXPECT_TRUE(button.IsEnabled());
}

// A 400 x 400 list under the canvas. Horizontal: the content's pivot on its left edge, children
// 200 wide from its left. Vertical: the content hangs from the top, children 100 high from its
// top, and the list's own pivot is at its bottom (the layout the vertical placement expects).
class ScrollSetTest : public ControlsTest {
protected:
  // The viewport is 400 long, so the scrollable range is contentLength - 400, for example 800 for
  // a content of 1200. Expected positions in the tests are offsets divided by this range.
  engine::ScrollRect& MakeList(bool isHorizontal, float contentLength, int children) {
    engine::GameObject& list = SceneBuilding::MakeElement(
        m_Canvas, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, -200}, {400, 400}});
    list.AddComponent<engine::Image>();
    auto& scrollRect = list.AddComponent<engine::ScrollRect>();
    scrollRect.SetHorizontal(isHorizontal);
    scrollRect.SetVertical(!isHorizontal);
    // Without inertia the content does not glide on by itself, so position changes come from the
    // placement under test.
    scrollRect.SetInertia(false);
    const RectLayout contentLayout =
        isHorizontal ? RectLayout{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {contentLength, 0}}
                     : RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentLength}};
    engine::GameObject& content = SceneBuilding::MakeElement(list, "Content", contentLayout);
    scrollRect.SetContent(engine::RectTransform::Of(content));
    for (int i = 0; i < children; ++i) {
      const RectLayout childLayout =
          isHorizontal ? RectLayout{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200.0f * i, 0}, {200, 100}}
                       : RectLayout{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * i}, {300, 100}};
      SceneBuilding::MakeElement(content, "Item" + std::to_string(i), childLayout);
    }
    m_Headless.RunFrames(1);
    return scrollRect;
  }
  // The found child is dereferenced directly, so i must be below the number of children given to
  // MakeList.
  engine::GameObject& Item(engine::ScrollRect& list, int i) {
    return *list.Content()->GetGameObject().FindChild("Item" + std::to_string(i));
  }
};

// Item 3 has its middle at 700; less half the viewport that is 500, or 0.625 of the range of 800.
// Item 5 at the left edge would need 1000 / 800 and is held to 1, while item 0 at the right edge
// would need -200 and is held to 0.
TEST_F(ScrollSetTest, HorizontalPlacementsPutTheChildAtAnEdgeOrTheMiddle) {
  engine::ScrollRect& list = MakeList(true, 1200, 6);
  struct Case {
    void (*place)(engine::ScrollRect&, engine::GameObject&);
    int item;
    float position;
  };
  const Case cases[] = {
      {&HorizontalScrollSet::ScrollToCentering, 3, (600 + 100 - 200) / 800.0f},
      {&HorizontalScrollSet::LeftSideSet, 2, 400 / 800.0f},
      {&HorizontalScrollSet::RightSideSet, 4, (800 + 200 - 400) / 800.0f},
      {&HorizontalScrollSet::LeftSideSet, 5, 1.0f},   // beyond the right end
      {&HorizontalScrollSet::RightSideSet, 0, 0.0f},  // beyond the left end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // 0.3 is none of the expected results, so the next check can tell that the placement has not
    // yet acted when the call returns.
    list.SetHorizontalNormalizedPosition(0.3f);
    c.place(list, Item(list, c.item));
    EXPECT_FLOAT_EQ(list.HorizontalNormalizedPosition(), 0.3f);  // after one frame
    m_Headless.RunFrames(1);
    EXPECT_NEAR(list.HorizontalNormalizedPosition(), c.position, 1e-4f);
  }
}

// Here the range is zero or negative, so there is no fraction to scroll to and dividing by it
// would give nonsense. The position must simply stay 0.
TEST_F(ScrollSetTest, ContentNoLargerThanTheViewportNeverMoves) {
  engine::ScrollRect& wide = MakeList(true, 400, 2);
  HorizontalScrollSet::ScrollToCentering(wide, Item(wide, 1));
  m_Headless.RunFrames(2);
  EXPECT_EQ(wide.HorizontalNormalizedPosition(), 0.0f);
  wide.GetGameObject().Destroy();

  engine::ScrollRect& tall = MakeList(false, 300, 3);
  auto task = VerticalScrollSet::ScrollToCentering(tall, Item(tall, 2), 0.3f);
  engine::Forget(std::move(task));
  // Half a second, longer than the 0.3 s asked for, so a move that did take place would have
  // finished.
  m_Headless.RunFrames(30);
  EXPECT_EQ(tall.VerticalNormalizedPosition(), 0.0f);
}

// Takes over the move and sets the flag only when it ends normally; an exception skips the last
// line. The flag is held by reference and must outlive the task.
engine::Task<> AwaitAndMark(engine::Task<> move, bool& isDone) {
  co_await move;
  isDone = true;
}

TEST_F(ScrollSetTest, VerticalCentringMovesInEqualStepsAndLandsExactly) {
  engine::ScrollRect& list = MakeList(false, 2000, 20);
  list.SetVerticalNormalizedPosition(1.0f);
  // Item 10 spans 1000 to 1100 from the top: centred when the content is 850 down.
  const float goal = 1.0f - 850.0f / 1600.0f;
  bool isDone = false;
  engine::Forget(
      AwaitAndMark(VerticalScrollSet::ScrollToCentering(list, Item(list, 10), 0.3f), isDone));
  std::vector<float> positions;
  // The frame limit makes a move that never ends fail the assert below instead of hanging the
  // test.
  for (int frame = 0; frame < 40 && !isDone; ++frame) {
    m_Headless.RunFrames(1);
    positions.push_back(list.VerticalNormalizedPosition());
  }
  ASSERT_TRUE(isDone);
  EXPECT_FLOAT_EQ(positions.back(), goal);
  // The first frame only waits; then about 18 steps of one eighteenth of the way each.
  EXPECT_GE(positions.size(), 19u);
  EXPECT_LE(positions.size(), 21u);
  const float step = (goal - 1.0f) / 18.0f;
  EXPECT_NEAR(positions[1] - positions[0], step, 1e-4f);
  // A pair from the middle of the move has the same step as the first, which rules out easing.
  EXPECT_NEAR(positions[10] - positions[9], step, 1e-4f);
}

TEST_F(ScrollSetTest, AVerticalMoveEndsCancelledWhenItsListIsDestroyed) {
  engine::ScrollRect& list = MakeList(false, 2000, 20);
  bool isDone = false;
  bool isCancelled = false;
  // The lambda captures nothing, because a coroutine's captures live in the lambda object while
  // its parameters are kept by the coroutine itself. The two flags are references to locals of the
  // test.
  auto watch = [](engine::Task<> move, bool& done, bool& cancelled) -> engine::Task<> {
    try {
      co_await move;
      done = true;
    } catch (const engine::TaskCanceled&) {
      cancelled = true;
    }
  };
  engine::Forget(
      watch(VerticalScrollSet::DownSideSet(list, Item(list, 19), 0.5f), isDone, isCancelled));
  // The move takes about 30 frames, so after three it is still under way when its list goes.
  m_Headless.RunFrames(3);
  list.GetGameObject().Destroy();
  m_Headless.RunFrames(3);
  EXPECT_FALSE(isDone);
  EXPECT_TRUE(isCancelled);
  // The cancellation reaches the awaiting code as an exception and is caught there, so nothing may
  // be left to be logged as unhandled.
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
}

}  // namespace
