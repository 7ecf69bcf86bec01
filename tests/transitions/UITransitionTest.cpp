/*
 * Checks how transitions move UI elements between states, on a headless clock that advances when a
 * test runs frames. A test builds elements, triggers them by enabling, by a call or by a tap, runs
 * frames and then reads state and height. In the position tests a Show starts at -100 and ends at
 * the resting 0, so height tells how far it has got. Settings that act on enable are made between
 * BeginSceneBuild and EndSceneBuild, after the component is added.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/uianim/UITransition.h"

namespace {

using namespace Sorvane::Coffee::Transition;
using LoopMode = UITweenData::LoopMode;
using PropertyType = UITweenData::PropertyType;
using SortChildrenBy = UITransition::StateOption::SortChildrenBy;

// A sixteenth of a second: the child steps below (an eighth) are exactly two frames.
constexpr double kFrame = 0.0625;
constexpr float kStep = 0.125f;

// One state with one tween. The curve is linear, so movement is proportional to time, and the
// default 0.25 s is four frames: the eight-frame runs below leave room to finish.
UIAnimationData Set(State state, PropertyType property, engine::Vector3 movement,
                    float duration = 0.25f) {
  UITweenData data;
  data.propertyType = property;
  data.movement = movement;
  data.duration = duration;
  data.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  data.loop = LoopMode::Once;
  UIAnimationData set;
  set.m_State = state;
  set.m_TweenDatas = {data};
  return set;
}

// Elements come from below: their Show set's target is 100 units down.
UIAnimationData RiseIn() { return Set(State::Show, PropertyType::Position, {0, -100, 0}); }

class UITransitionTest : public ::testing::Test {
protected:
  UITransition& Make(const std::string& name, engine::GameObject* parent) {
    engine::GameObject& object = World().CreateObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    auto& transition = object.AddComponent<UITransition>();
    transition.m_TransitionData.m_AnimationDatas = {RiseIn()};
    return transition;
  }
  static float Height(UITransition& transition) {
    return engine::RectTransform::Of(transition.GetGameObject())->AnchoredPosition().y;
  }
  // The first frame (0: the one the panel starts in) in which each element leaves its
  // Show target, by name; -1 when it never does.
  std::map<std::string, int> StartFrames(const std::vector<UITransition*>& elements, int frames) {
    std::map<std::string, int> starts;
    for (UITransition* element : elements) {
      starts[element->GetGameObject().Name()] = -1;
    }
    for (int frame = 0; frame < frames; ++frame) {
      m_Headless.RunFrames(1, kFrame);
      for (UITransition* element : elements) {
        int& start = starts[element->GetGameObject().Name()];
        // Only the first frame counts. Heights are read after the frame has run, so an element
        // waiting for its turn must already sit at -100: one left at its resting 0 would be
        // recorded as started in frame 0.
        if (start < 0 && Height(*element) > -100.0f) {
          start = frame;
        }
      }
    }
    return starts;
  }
  engine::World& World() { return m_Headless.GetWorld(); }

  engine::testing::Headless m_Headless;
};

// Children start one step apart in sibling order; one that ignores its parent starts at once.
TEST_F(UITransitionTest, ShowAlwaysSequencesChildrenBySiblingIndexEachTimeItIsEnabled) {
  World().BeginSceneBuild();
  UITransition& panel = Make("Panel", nullptr);
  panel.m_StateOnEnable = UITransition::StateOnEnable::ShowAlways;
  panel.m_ShowStateOption.m_SortChildrenBy = SortChildrenBy::Hierarchy;
  panel.m_ShowStateOption.m_ChildDelaySequencial = kStep;
  engine::GameObject& root = panel.GetGameObject();
  UITransition& a = Make("A", &root);
  UITransition& b = Make("B", &root);
  UITransition& c = Make("C", &root);
  UITransition& loner = Make("Loner", &root);
  // Loner remains one of the panel's four children, but takes no turn. As the last sibling it
  // would otherwise start two frames after B, in frame 7.
  loner.m_ShowStateOption.m_IgnoreParent = true;
  c.GetGameObject().SetSiblingIndex(0);  // the sibling order is C, A, B, Loner
  World().EndSceneBuild();
  ASSERT_EQ(panel.Children().size(), 4u);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first enable" : "enabled again");
    const auto starts = StartFrames({&panel, &a, &b, &c, &loner}, 12);
    // A step is 0.125 / 0.0625 = 2 frames, hence 1, 3 and 5 for C, A and B.
    const std::map<std::string, int> expected = {
        {"Panel", 0}, {"Loner", 0}, {"C", 1}, {"A", 3}, {"B", 5}};
    EXPECT_EQ(starts, expected);
    m_Headless.RunFrames(8, kFrame);
    for (UITransition* element : {&panel, &a, &b, &c, &loner}) {
      EXPECT_EQ(element->state, State::Idle);
      EXPECT_FLOAT_EQ(Height(*element), 0.0f);
    }
    // No frame runs after the panel is switched on again, so frame 0 of the next round is the
    // first frame of its new show.
    root.SetActive(false);
    m_Headless.RunFrames(1, kFrame);
    root.SetActive(true);
  }
}

TEST_F(UITransitionTest, ShowSkippedShowsTheRestingPoseAtOnceWithoutSequencing) {
  World().BeginSceneBuild();
  UITransition& panel = Make("Panel", nullptr);
  panel.m_StateOnEnable = UITransition::StateOnEnable::ShowSkipped;
  panel.m_ShowStateOption.m_SortChildrenBy = SortChildrenBy::Hierarchy;
  panel.m_ShowStateOption.m_ChildDelaySequencial = kStep;
  UITransition& a = Make("A", &panel.GetGameObject());
  UITransition& b = Make("B", &panel.GetGameObject());
  World().EndSceneBuild();
  // In a sequenced show the first child leaves -100 in frame 1, so after this single frame A and B
  // would both still be there.
  m_Headless.RunFrames(1, kFrame);
  for (UITransition* element : {&panel, &a, &b}) {
    EXPECT_FLOAT_EQ(Height(*element), 0.0f);
    EXPECT_EQ(element->state, State::Idle);
  }
}

TEST_F(UITransitionTest, PlayModeShowAndHideActOnlyWhenNeeded) {
  UITransition& element = Make("Element", nullptr);
  element.m_TransitionData.m_AnimationDatas.push_back(
      Set(State::Hide, PropertyType::Position, {0, -100, 0}));
  element.Show();  // a new transition is in no state: not hidden, so nothing to show
  EXPECT_EQ(element.state, State{});
  EXPECT_FALSE(element.isPlaying);
  element.Hide();
  EXPECT_EQ(element.state, State::Hide);
  EXPECT_FALSE(element.IsShow());
  // Hide runs the other way from Show: it starts at the resting pose and ends at the set's
  // movement, here -100.
  m_Headless.RunFrames(8, kFrame);
  EXPECT_FLOAT_EQ(Height(element), -100.0f);
  element.Hide();  // already hidden
  EXPECT_FALSE(element.isPlaying);
  int shown = 0;
  // Now the element is hidden, so Show does play. When the tween ends, the state moves on to Idle
  // and the callback has run once.
  element.Show(PlayMode::Play, 0, [&shown] { ++shown; });
  m_Headless.RunFrames(8, kFrame);
  EXPECT_EQ(element.state, State::Idle);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(Height(element), 0.0f);
}

TEST_F(UITransitionTest, NestedTransitionNeverRunsItsOwnStateOnEnable) {
  World().BeginSceneBuild();
  UITransition& panel = Make("Panel", nullptr);
  UITransition& child = Make("Child", &panel.GetGameObject());
  // The child asks to hide on enable, but a transition above it takes charge, so three frames
  // later it is still in its initial state.
  child.m_StateOnEnable = UITransition::StateOnEnable::HideAlways;
  World().EndSceneBuild();
  m_Headless.RunFrames(3, kFrame);
  EXPECT_EQ(child.state, State{});
}

TEST_F(UITransitionTest, DisablingAQueuedTransitionCancelsItsAction) {
  World().BeginSceneBuild();
  UITransition& panel = Make("Panel", nullptr);
  panel.m_StateOnEnable = UITransition::StateOnEnable::HideAlways;
  World().EndSceneBuild();
  // Enabling queues the action for a later frame, and each disable must drop what is queued. If
  // either survived, the state would be Hide after the two frames below.
  panel.GetGameObject().SetActive(false);
  panel.GetGameObject().SetActive(true);
  panel.GetGameObject().SetActive(false);
  m_Headless.RunFrames(2, kFrame);
  EXPECT_EQ(panel.state, State{});
  // Queued again, then shown explicitly: the explicit state change takes its place.
  panel.GetGameObject().SetActive(true);
  // Replay is needed because plain Show() ignores a transition that is not hidden. One frame is a
  // quarter of the tween, so the state is Show, not yet Idle.
  panel.Show(PlayMode::Replay, 0, nullptr);
  m_Headless.RunFrames(1, kFrame);
  EXPECT_EQ(panel.state, State::Show);
}

TEST_F(UITransitionTest, WithoutAShowSetShowRestoresTheRestingPoseAndStops) {
  UITransition& element = Make("Element", nullptr);
  element.m_TransitionData.m_AnimationDatas = {
      Set(State::Hide, PropertyType::Position, {0, -100, 0})};
  element.Hide(PlayMode::Skip, 0, nullptr);
  m_Headless.RunFrames(1, kFrame);
  ASSERT_FLOAT_EQ(Height(element), -100.0f);
  element.Show(PlayMode::Play, 0, nullptr);
  m_Headless.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(Height(element), 0.0f);
  // There is no tween whose end could move the state on to Idle, so it stays Show while isPlaying
  // is false.
  EXPECT_EQ(element.state, State::Show);
  EXPECT_FALSE(element.isPlaying);
}

TEST_F(UITransitionTest, PointerEventsWithoutASelectableChangeNothing) {
  UITransition& element = Make("Element", nullptr);
  engine::PointerEventData event;
  element.OnPointerDown(event);
  element.OnPointerClick(event);
  element.OnSubmit();
  EXPECT_EQ(element.state, State{});
  EXPECT_FALSE(element.isPlaying);
}

TEST_F(UITransitionTest, MovingAnObjectReRegistersItWithTheNearestTransitionAbove) {
  UITransition& first = Make("First", nullptr);
  UITransition& second = Make("Second", nullptr);
  // Holder has no transition, so Moved looks past it to First. Moving Holder must therefore also
  // re-register transitions deeper down.
  engine::GameObject& holder = World().CreateObject("Holder", &first.GetGameObject());
  UITransition& moved = Make("Moved", &holder);
  ASSERT_EQ(moved.Parent(), &first);
  holder.SetParent(&second.GetGameObject());
  m_Headless.RunFrames(1, kFrame);
  EXPECT_EQ(moved.Parent(), &second);
  EXPECT_TRUE(first.Children().empty());
  ASSERT_EQ(second.Children().size(), 1u);

  // Ignoring the hierarchy, it stays with its fixed parent wherever it goes.
  moved.m_PermanentParent = &first;
  // The fixed parent has to be set first: this call re-registers at once, with no frame run before
  // the check.
  moved.SetIgnoreHierarchy(true);
  EXPECT_EQ(moved.Parent(), &first);
  holder.SetParent(nullptr);
  m_Headless.RunFrames(1, kFrame);
  EXPECT_EQ(moved.Parent(), &first);
  EXPECT_TRUE(second.Children().empty());
}

TEST_F(UITransitionTest, AFixedParentThatWouldCloseALoopIsRefused) {
  engine::testing::Headless& h = m_Headless;
  UITransition& a = Make("A", nullptr);
  UITransition& b = Make("B", nullptr);
  a.m_PermanentParent = &b;
  a.SetIgnoreHierarchy(true);
  ASSERT_EQ(a.Parent(), &b);
  b.m_PermanentParent = &a;
  // A already hangs below B, so accepting A as B's parent would close a ring. B ends up with no
  // parent.
  b.SetIgnoreHierarchy(true);
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error,
                               "B: A cannot be its transition parent (it is nested below it)"));
}

TEST_F(UITransitionTest, ATapOnAButtonPressesThenClicksThenIdles) {
  engine::Presentation ui(m_Headless.GetEngine(), engine::Presentation::Headless());
  World().BeginSceneBuild();
  engine::GameObject& canvas = SceneBuilding::MakeCanvas(World(), "Canvas", 0);
  engine::GameObject& object = SceneBuilding::MakeElement(
      canvas, "OkButton", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  SceneBuilding::AddImage(object, engine::Color::White());
  auto& button = object.AddComponent<engine::Button>();
  int clicks = 0;
  button.OnClick().AddListener([&clicks] { ++clicks; });
  auto& transition = object.AddComponent<UITransition>();
  transition.m_TransitionData.m_AnimationDatas = {
      Set(State::Press, PropertyType::Scale, {-0.1f, -0.1f, 0}, 0.125f),
      Set(State::Click, PropertyType::Scale, {0.2f, 0.2f, 0}, 0.125f)};
  World().EndSceneBuild();
  m_Headless.RunFrames(1, kFrame);

  ASSERT_TRUE(ui.Tap("Canvas/OkButton"));
  m_Headless.RunFrames(1, kFrame);
  // Press and release are handled in the same frame, so the state has already passed to Click. Its
  // 0.125 s tween is two frames, well within the four that follow.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(transition.state, State::Click);
  m_Headless.RunFrames(4, kFrame);
  EXPECT_EQ(transition.state, State::Idle);
}

}  // namespace
