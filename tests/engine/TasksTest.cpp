/*
 * Tests coroutine tasks against the frame loop of a headless engine: in which frame a wait
 * resumes, how it is cancelled and where a failure ends up. Small coroutines at file level record
 * frame numbers or results through references to locals of the test, so those locals must outlive
 * the task. Forget starts a task nobody looks at again, while testsupport::Start gives back an
 * outcome to query. Since waits resume in the tasks step of a frame, a test has to run frames
 * before it checks anything that was suspended.
 */
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/testing/Headless.h"
#include "tests/support/TaskOutcome.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace engine {
namespace {

// Asks the current engine, so it is meant for use while a test's Headless exists.
std::int64_t Frame() { return Engine::Current().GetTime().FrameCount(); }

using testsupport::Outcome;

// Notes the frame after each wait, so n waits leave n entries.
Task<> CountFrames(std::vector<std::int64_t>& frames, int waits) {
  for (int i = 0; i < waits; ++i) {
    co_await NextFrame();
    frames.push_back(Frame());
  }
}

TEST(Tasks, NextFrameResumesExactlyOneFrameLater) {
  testing::Headless h;
  std::vector<std::int64_t> frames;
  h.RunFrames(2);
  const auto outcome =
      testsupport::Start(CountFrames(frames, 3));  // started between frames 2 and 3
  h.RunFrames(5);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 4, 5}));
  EXPECT_TRUE(outcome->isDone);
}

// Waits once more each time it is resumed, from inside the tasks step.
Task<> WaitTwiceAfterAFrame(std::vector<std::int64_t>& frames) {
  co_await NextFrame();
  frames.push_back(Frame());
  // Even a zero delay costs a frame when it begins inside the tasks step: started in frame 1, it
  // resumes in frame 2. The condition below already holds, so the third entry is 2 as well.
  co_await Delay(0);
  frames.push_back(Frame());
  co_await WaitUntil([] { return true; });  // holds already: no frame lost
  frames.push_back(Frame());
}

TEST(Tasks, AWaitStartedWithinTheTasksStepResumesNextFrame) {
  testing::Headless h;
  std::vector<std::int64_t> frames;
  Forget(WaitTwiceAfterAFrame(frames));
  h.RunFrames(3);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 2}));
}

Task<> DelayThenNote(int ms, TimeKind kind, std::int64_t& frame) {
  co_await Delay(ms, kind);
  frame = Frame();
}

TEST(Tasks, ScaledDelaysFollowTheTimeScaleAndRealDelaysDoNot) {
  struct Case {
    float timeScale;
    TimeKind kind;
    std::int64_t expectedFrame;  // at 60 frames a second, from frame 0
  };
  // A frame lasts 1/60 s of real time, and scaled waits count that times the scale. For 1000 ms,
  // scale 0.5 gives 1/120 s a frame and so 120 frames, and scale 3 gives 1/20 s and 20 frames.
  // Real waits take 60 frames at any scale, even zero.
  const Case cases[] = {
      {1.0f, TimeKind::Scaled, 60}, {0.5f, TimeKind::Scaled, 120}, {3.0f, TimeKind::Scaled, 20},
      {0.5f, TimeKind::Real, 60},   {0.0f, TimeKind::Real, 60},
  };
  for (const Case& c : cases) {
    testing::Headless h;
    h.GetTime().SetTimeScale(c.timeScale);
    std::int64_t frame = -1;
    Forget(DelayThenNote(1000, c.kind, frame));
    h.RunFrames(200);
    EXPECT_EQ(frame, c.expectedFrame) << "scale " << c.timeScale;
  }
}

TEST(Tasks, ScaledDelayStaysPausedAtTimeScaleZero) {
  testing::Headless h;
  h.GetTime().SetTimeScale(0.0f);
  // A value no frame can have, so -1 later means that the wait has not ended.
  std::int64_t frame = -1;
  Forget(DelayThenNote(10, TimeKind::Scaled, frame));
  h.RunFrames(100);
  EXPECT_EQ(frame, -1);
  h.GetTime().SetTimeScale(1.0f);
  h.RunFrames(1);
  // One frame of about 16.7 ms covers the whole 10 ms, so the first frame after the pause ends the
  // wait.
  EXPECT_EQ(frame, 101);
}

// A task of one wait, so that its outcome tells how and in which frame the wait ended.
template <class Wait>
Task<> Await(Wait wait) {
  co_await wait;
}

// The condition never holds, so only cancellation can end this wait.
Task<> WaitBoundTo(CancellationToken token) {
  return Await(WaitUntil([] { return false; }, std::move(token)));
}

TEST(Tasks, AWaitBoundToAnObjectEndsCancelledWhenTheObjectIsDestroyed) {
  testing::Headless h;
  GameObject& effect = h.GetWorld().CreateObject("Effect");
  const auto outcome = testsupport::Start(WaitBoundTo(effect.DestroyToken()));
  h.RunFrames(3);
  EXPECT_FALSE(outcome->Failed<TaskCanceled>());
  effect.Destroy();
  h.RunFrames(1);  // the object goes at the end of frame 4
  // The tasks step of frame 4 ran before the object went, so the cancelled token is first noticed
  // in frame 5.
  EXPECT_FALSE(outcome->Failed<TaskCanceled>());
  h.RunFrames(1);
  EXPECT_TRUE(outcome->Failed<TaskCanceled>());
  EXPECT_FALSE(outcome->Succeeded());
  EXPECT_EQ(outcome->endFrame, 5);
  EXPECT_TRUE(h.Log().UnhandledTexts().empty()) << "a cancellation is not an unhandled error";
}

Task<> DelayWith(CancellationToken token) {
  // Ten seconds are 600 frames, far more than the test runs, so the delay cannot end by itself.
  return Await(Delay(10'000, TimeKind::Scaled, std::move(token)));
}

TEST(Tasks, ATokenCancelsAtTheNextStepOrAtOnceWhenAlreadyCancelled) {
  testing::Headless h;
  CancellationSource source;
  const auto waiting = testsupport::Start(DelayWith(source.Token()));
  h.RunFrames(2);
  source.Cancel();
  EXPECT_FALSE(waiting->Failed<TaskCanceled>()) << "cancels are seen at the tasks step";
  h.RunFrames(1);
  EXPECT_TRUE(waiting->Failed<TaskCanceled>());
  EXPECT_EQ(waiting->endFrame, 3);

  // No frame runs between this start and the checks: the task is over when Start returns, still in
  // frame 3.
  const auto late = testsupport::Start(DelayWith(source.Token()));
  EXPECT_TRUE(late->Failed<TaskCanceled>()) << "an already-cancelled wait does not suspend";
  EXPECT_EQ(late->endFrame, 3);
}

Task<> WaitOnThrowingCondition(std::string& seen) {
  try {
    // The condition is called by the wait and not by this coroutine's own body, yet its exception
    // comes out of the co_await, where the task can catch it.
    co_await WaitUntil([] {
      if (Frame() >= 2) throw std::logic_error("bad condition");
      return false;
    });
  } catch (const std::logic_error& error) {
    seen = error.what();
  }
}

TEST(Tasks, AConditionThatThrowsFailsItsWaitingTask) {
  testing::Headless h;
  std::string seen;
  Forget(WaitOnThrowingCondition(seen));
  h.RunFrames(3);
  EXPECT_EQ(seen, "bad condition");
}

Task<> Throw(int& resumed) {
  co_await NextFrame();
  // Counted before the throw, so a value of 1 shows that the failed task is not resumed in the
  // later frames.
  ++resumed;
  throw std::runtime_error("ロード失敗");
}

TEST(Tasks, AFailingForgottenTaskWritesOneUnhandledLineAndTheLoopGoesOn) {
  testing::Headless h;
  int resumed = 0;
  std::vector<std::int64_t> frames;
  Forget(Throw(resumed));
  // Waits beside the failing task, and its four waits can only finish by frame 4 if the failure
  // did not stop the step.
  const auto other = testsupport::Start(CountFrames(frames, 4));
  h.RunFrames(4);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(h.Log().UnhandledTexts(),
            (std::vector<std::string>{"Unhandled exception in a forgotten task: ロード失敗"}));
  EXPECT_TRUE(other->isDone);
}

struct GameError : std::runtime_error {
  using std::runtime_error::runtime_error;
  // A field the base class lacks: it can be read after the catch only if the exception kept its
  // full type on the way.
  int code = 7;
};

Task<int> FailAfterAFrame() {
  co_await NextFrame();
  throw GameError("server said no");
}

Task<> CatchTyped(std::string& seen) {
  try {
    (void)co_await FailAfterAFrame();
  } catch (const GameError& error) {
    seen = std::string(error.what()) + " " + std::to_string(error.code);
  }
}

TEST(Tasks, ExceptionsKeepTheirTypeThroughCoAwait) {
  testing::Headless h;
  std::string seen;
  Forget(CatchTyped(seen));
  h.RunFrames(2);
  EXPECT_EQ(seen, "server said no 7");
}

// The first id is written on the worker thread and the rest on the main one. The test reads them
// only after isDone is confirmed.
Task<> HopThreads(std::thread::id& worker, std::thread::id& back, bool& isDone) {
  co_await ToWorkerThread();
  worker = std::this_thread::get_id();
  co_await ToMainThread();
  back = std::this_thread::get_id();
  isDone = true;
}

TEST(Tasks, AFailureIsAskedForItsTypeAndItsText) {
  const auto failure = std::make_exception_ptr(std::out_of_range("no such row"));
  EXPECT_TRUE(engine::Holds<std::out_of_range>(failure));
  EXPECT_TRUE(engine::Holds<std::logic_error>(failure));  // a base class holds too
  EXPECT_FALSE(engine::Holds<engine::TaskCanceled>(failure));
  // An empty exception pointer holds no type, not even the common base.
  EXPECT_FALSE(engine::Holds<std::exception>(std::exception_ptr()));
  EXPECT_EQ(engine::FailureText(failure), "no such row");
  // An int can be thrown too but has no what(), so a fixed text stands in for it.
  EXPECT_EQ(engine::FailureText(std::make_exception_ptr(42)), "unknown failure");
}

TEST(Tasks, AWorkerThreadTaskResumesOnTheMainThread) {
  testing::Headless h;
  std::thread::id worker;
  std::thread::id back;
  bool isDone = false;
  Forget(HopThreads(worker, back, isDone));
  // The worker runs in real time: wait for its hand-over, then let a frame run it.
  ASSERT_TRUE(h.GetEngine().GetScheduler().WaitForPostedWork(5000));
  h.RunFrames(1);
  ASSERT_TRUE(isDone);
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_EQ(back, std::this_thread::get_id());
}

// With 0 frames the loop is skipped and the value comes back without any wait.
Task<int> ValueAfter(int frames, int value) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  co_return value;
}

// The tasks end in the order 2, 3, 1, but the values come back in the order the tasks were given.
// They wait side by side, so the gather ends in frame 3 with the longest one; one after another
// they would need 3 + 0 + 1 = 4 frames.
Task<> Gather(std::vector<int>& values, std::int64_t& frame) {
  std::vector<Task<int>> tasks;
  tasks.push_back(ValueAfter(3, 1));
  tasks.push_back(ValueAfter(0, 2));
  tasks.push_back(ValueAfter(1, 3));
  values = co_await WhenAll(std::move(tasks));
  frame = Frame();
}

TEST(Tasks, WhenAllResumesWhenTheLastTaskEnds) {
  testing::Headless h;
  std::vector<int> values;
  std::int64_t frame = -1;
  Forget(Gather(values, frame));
  h.RunFrames(5);
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(frame, 3);
}

// A component that runs one routine: a count of frames for as long as it lives.
class Ticker : public Component {
public:
  int count = 0;
  bool wasCancelled = false;
  void Start() override { StartRoutine(Run(*this)); }

private:
  // Loops until cancelled, as the routine belongs to its component. The exception is thrown on
  // after the note, so that the task ends as cancelled and not as finished.
  static Task<> Run(Ticker& self) {
    try {
      for (;;) {
        co_await NextFrame();
        ++self.count;
      }
    } catch (const TaskCanceled&) {
      self.wasCancelled = true;
      throw;
    }
  }
};

TEST(Tasks, AComponentsRoutinesStopWhenItIsDisabledOrDestroyed) {
  testing::Headless h;
  Ticker& ticker = h.GetWorld().CreateObject("Ticker").AddComponent<Ticker>();
  h.RunFrames(4);  // started in frame 1, counting from frame 2
  EXPECT_EQ(ticker.count, 3);
  ticker.SetEnabled(false);
  h.RunFrames(3);
  EXPECT_EQ(ticker.count, 3);
  // The ticker is only disabled, so its fields can still be read here.
  EXPECT_TRUE(ticker.wasCancelled);

  Ticker& second = h.GetWorld().CreateObject("Second").AddComponent<Ticker>();
  h.RunFrames(2);
  // The plain reference dangles once the object is gone; the Ref can still be asked and then tests
  // false.
  Ref<Ticker> handle = &second;
  second.GetGameObject().Destroy();
  h.RunFrames(3);
  EXPECT_FALSE(handle) << "the routine ended with its component, without touching it";
  EXPECT_TRUE(h.Log().UnhandledTexts().empty());
}

TEST(Tasks, AStoppedRoutineEndsAtTheNextTasksStep) {
  testing::Headless h;
  const auto outcome = std::make_shared<Outcome<>>();
  // The empty token never cancels, which leaves Stop as the one way to end this routine.
  Routine routine = Routine::Start(testsupport::Capture(WaitBoundTo({}), outcome));
  EXPECT_TRUE(routine.IsRunning());
  h.RunFrames(2);
  // Stop is a request: the task sees it in the tasks step of the next frame.
  routine.Stop();
  h.RunFrames(1);
  EXPECT_TRUE(outcome->Failed<TaskCanceled>());
  EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace engine
