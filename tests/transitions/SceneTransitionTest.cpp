/*
 * Drives scene changes step by step and checks how long they take and where a failed load leaves
 * them. A request plays the opening effect, the load holds LoadStart until the effect's display
 * time has passed and then reaches LoadEnd, and a close plays the closing effect and returns the
 * state to Ready. Waits follow the engine's scaled clock, which moves only as the tests run frames
 * of 1/60 s. Most requests go through the manager and act on its current transition; two tests
 * call ChangeScene on a transition itself, to get a task whose end and error they can inspect.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/transitions/TransitionFixture.h"

namespace {

// Frames from the load's request to LoadEnd, with the join dialog's minimum display time.
struct DisplayCase {
  float displayTime;
  float timeScale;
  // LoadEnd comes at the first frame whose clock is at least displayTime past the load's start.
  double minimumScaledSeconds;
};

class MinimumDisplayTimeTest : public TransitionTest,
                               public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(MinimumDisplayTimeTest, CountsScaledTimeFromTheLoadsStart) {
  const DisplayCase& c = GetParam();
  StartMain();
  Join().displayTime = c.displayTime;
  auto open = testsupport::Start(Manager().OpenTransition("Game", false));
  ASSERT_TRUE(RunUntilDone(open));
  // Set after the opening effect has finished, so the scale affects the wait under test and not
  // the opening.
  m_Headless.GetTime().SetTimeScale(c.timeScale);
  m_Headless.RunFrames(1);

  // No frame runs between this reading and ChangeScene, so the measured span begins at the load's
  // request.
  const double start = m_Headless.GetTime().TimeSinceStart();
  Manager().ChangeScene();
  ASSERT_EQ(State(), TransitionState::LoadStart);
  int frames = 0;
  // The cap turns a load that never ends into a failed assertion below. The slowest case, 1.5 s at
  // scale 0.5, needs about 180 frames.
  while (State() == TransitionState::LoadStart && frames < 600) {
    m_Headless.RunFrames(1);
    ++frames;
  }
  ASSERT_EQ(State(), TransitionState::LoadEnd);
  const double shown = m_Headless.GetTime().TimeSinceStart() - start;
  // Scaled seconds in one frame: at scale 2 this is 1/30 s, so 1.5 s may be overrun by 1/15 s.
  const double frame = c.timeScale / 60.0;
  EXPECT_GE(shown, c.minimumScaledSeconds - 1e-6);
  // The wait ends at most one frame after it could, plus the frame the load itself takes.
  EXPECT_LE(shown, c.minimumScaledSeconds + 2 * frame + 1e-6);
  if (c.displayTime > 0) {
    // The scaled wait divided by the scale is the real one: 1.5 s at scale 2 is 0.75 s, or 45
    // frames, give or take two.
    const double realSeconds = frames / 60.0;
    EXPECT_NEAR(realSeconds, c.displayTime / c.timeScale, 2.0 / 60.0);
  }
}

INSTANTIATE_TEST_SUITE_P(DisplayTimes, MinimumDisplayTimeTest,
                         ::testing::Values(DisplayCase{0.0f, 1.0f, 0.0},
                                           DisplayCase{1.5f, 1.0f, 1.5},
                                           DisplayCase{1.5f, 2.0f, 1.5},
                                           DisplayCase{1.5f, 0.5f, 1.5}));

TEST_F(TransitionTest, MinimumDisplayTimeStandsStillAtTimeScaleZero) {
  StartMain();
  Join().displayTime = 0.5f;
  auto open = testsupport::Start(Manager().OpenTransition("Game", false));
  ASSERT_TRUE(RunUntilDone(open));
  Manager().ChangeScene();
  m_Headless.GetTime().SetTimeScale(0.0f);
  // Two real seconds pass here, four times the display time, but no scaled time does.
  m_Headless.RunFrames(120);
  EXPECT_EQ(State(), TransitionState::LoadStart);
  m_Headless.GetTime().SetTimeScale(1.0f);
  // The wait still needs its 0.5 s, which is 30 frames at scale 1; the limit leaves ten to spare.
  EXPECT_TRUE(RunUntilState(TransitionState::LoadEnd, 40));
}

// A load from Ready (its open effect never played) never waits for the display time.
TEST_F(TransitionTest, ChangeSceneFromReadyLoadsWithoutEffectOrDisplayTime) {
  StartMain();
  Join().displayTime = 5.0f;
  // Built by hand and not handed to the manager, so its state is read from the object: State()
  // looks at the manager's current transition.
  auto shared = std::make_shared<SceneTransition>(
      "Game", engine::Ref<TransitionEffectBase>(Manager().bingoJoinEffect));
  auto load = testsupport::Start(shared->ChangeScene());
  EXPECT_EQ(shared->transitionState, TransitionState::LoadStart);
  // The display time of 5 s would take 300 frames, so ending within five shows that it was
  // skipped.
  ASSERT_TRUE(RunUntilDone(load, 5));
  EXPECT_EQ(shared->transitionState, TransitionState::LoadEnd);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_FALSE(IsJoinShown());
}

TEST_F(TransitionTest, UnknownSceneEndsInReadyWithTheFadeLeftShown) {
  StartMain();
  Manager().StartTransition("Nowhere", false);
  // The load fails as it is asked for, right after the fade-in.
  ASSERT_TRUE(
      m_Headless.RunUntil([this] { return !m_Headless.Log().UnhandledTexts().empty(); }, 60));
  // Because a failed load goes back to Ready and no longer counts as running, the plain request
  // further down is accepted without being forced.
  EXPECT_EQ(State(), TransitionState::Ready);
  EXPECT_FALSE(Current().IsRunning());
  EXPECT_EQ(ActiveScene(), "Main");
  // The screen stays covered until the next request resets the fade.
  EXPECT_TRUE(IsFadeShown());
  EXPECT_EQ(FadeAlpha(), 1.0f);
  EXPECT_EQ(m_Headless.Log().UnhandledTexts(),
            std::vector<std::string>{
                "Unhandled exception in a forgotten task: Scene 'Nowhere' cannot be loaded"});

  Manager().StartTransition("Home", false);
  EXPECT_EQ(FadeAlpha(), 0.0f);
  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  EXPECT_EQ(ActiveScene(), "Home");
}

// The awaited forms pass a failure to their caller.
TEST_F(TransitionTest, UnknownSceneFailsTheAwaitingCaller) {
  StartMain();
  auto open = testsupport::Start(Manager().OpenTransition("Nowhere", false));
  ASSERT_TRUE(RunUntilDone(open));
  // Opening succeeds even for an unknown name; the failure belongs to the load.
  EXPECT_FALSE(open->error);
  auto shared = Manager().transition;
  auto load = testsupport::Start(shared->ChangeScene());
  ASSERT_TRUE(RunUntilDone(load, 5));
  // rethrow_exception requires a non-null pointer, so the error has to be asserted before it is
  // rethrown.
  ASSERT_TRUE(load->error);
  EXPECT_THROW(std::rethrow_exception(load->error), SceneLoadError);
  EXPECT_EQ(shared->transitionState, TransitionState::Ready);
}

TEST_F(TransitionTest, CloseDuringLoadStartReturnsAfterLoadDisplayTimeAndCloseEffect) {
  StartMain();
  Fade().displayTime = 0.5f;
  Manager().StartTransition("Home", false);
  ASSERT_TRUE(RunUntilState(TransitionState::LoadStart));
  const double start = m_Headless.GetTime().TimeSinceStart();
  auto close = testsupport::Start(Manager().CloseTransition());
  ASSERT_TRUE(RunUntilDone(close));
  EXPECT_FALSE(close->error);
  // 0.5 s shown at least, then 0.3 s of fade-out.
  EXPECT_GE(m_Headless.GetTime().TimeSinceStart() - start, 0.8 - 1e-6);
  EXPECT_EQ(State(), TransitionState::Ready);
  EXPECT_FALSE(Current().IsRunning());
  EXPECT_FALSE(IsFadeShown());
  EXPECT_EQ(FadeAlpha(), 0.0f);
}

TEST_F(TransitionTest, ChangeSceneDuringOpenStartIsRefusedAndALaterOneLoads) {
  StartMain();
  auto open = testsupport::Start(Manager().OpenTransition("Home", false));
  // Three of the fade's 18 frames, so the state is still OpenStart.
  m_Headless.RunFrames(3);
  m_Headless.Log().Clear();
  Manager().ChangeScene();
  EXPECT_EQ(Errors(), std::vector<std::string>{"遷移処理中です"});
  ASSERT_TRUE(RunUntilDone(open));
  // The refused request was dropped, not queued: the opening ends in OpenEnd with "Main" still
  // active until ChangeScene is asked for again.
  EXPECT_EQ(State(), TransitionState::OpenEnd);
  EXPECT_EQ(ActiveScene(), "Main");
  Manager().ChangeScene();
  ASSERT_TRUE(RunUntilState(TransitionState::LoadEnd));
  EXPECT_EQ(ActiveScene(), "Home");
}

}  // namespace
