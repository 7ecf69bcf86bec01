// Curves, easings and the tween runner's clock.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenRunner.h"

namespace engine {
namespace {

// Checks curve sampling, the easing functions and TweenRunner, which is driven by explicit Tick
// calls, so no real time has to pass. FloatTween writes to a float held by the fixture; the runner
// takes over each tween passed to Start and returns a handle for Kill and IsActive. The tests read
// or change the fixture's value, alive flag and completion count between ticks.
TEST(AnimationCurveTest, HitsItsKeysExactlyAndHoldsOutsideThem) {
  const AnimationCurve arch{{0, 0, 0, 0}, {0.5f, 0.25f, 0, 0}, {1, 0, 0, 0}};
  EXPECT_EQ(arch.Evaluate(0.0f), 0.0f);
  EXPECT_EQ(arch.Evaluate(0.5f), 0.25f);
  EXPECT_EQ(arch.Evaluate(1.0f), 0.0f);
  EXPECT_EQ(arch.Evaluate(-3.0f), 0.0f);
  EXPECT_GT(arch.Evaluate(0.25f), 0.0f);
  const AnimationCurve line = AnimationCurve::Linear(0, 10, 2, 30);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 20.0f);
  EXPECT_EQ(line.Evaluate(2.0f), 30.0f);
  EXPECT_EQ(line.Evaluate(5.0f), 30.0f);
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
}

TEST(EaseTest, EveryEasingStartsAtZeroAndEndsAtOne) {
  // The loop relies on Linear being the first and OutElastic the last enumerator, with no gaps; an
  // easing added after OutElastic would not be covered.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
  }
}

// A tween of a plain float, its target alive while `alive` is set.
class FloatTween final : public Tween {
public:
  // The value and the alive flag are kept by reference, so both must outlive the tween.
  FloatTween(float& value, float to, const bool& alive)
      : m_Value(value), m_To(to), m_Alive(alive) {}
  // The float's address is the key, so tweens of the same float share it.
  std::uint64_t TargetKey() const override { return reinterpret_cast<std::uintptr_t>(&m_Value); }
  bool IsTargetAlive() const override { return m_Alive; }
  // The start is read here and not in the constructor, so a tween sets out from what the float
  // holds when it begins.
  void Begin() override { m_From = m_Value; }
  void Update(float t) override { m_Value = m_From + (m_To - m_From) * t; }

private:
  float& m_Value;
  float m_From = 0;
  float m_To;
  const bool& m_Alive;
};

struct TweenFixture : ::testing::Test {
  TweenRunner runner;
  float value = 0;
  bool alive = true;
  int completions = 0;

  TweenHandle Start(float to, float duration, Ease ease = Ease::OutBack) {
    auto tween = std::make_unique<FloatTween>(value, to, alive);
    tween->SetDuration(duration).SetEase(ease).OnComplete([this] { ++completions; });
    return runner.Start(std::move(tween));
  }
  void RunFrames(int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) runner.Tick(dt, dt);
  }
};

TEST_F(TweenFixture, LandsOnTheExactEndValueWithUnevenFrames) {
  value = 3.0f;
  const TweenHandle handle = Start(7.25f, 0.5f);
  // The first six steps add up to 0.509 s, past the 0.5 s duration, so the last one must neither
  // move the value nor complete the tween again.
  for (const float dt : {0.016f, 0.033f, 0.1f, 0.07f, 0.2f, 0.09f, 0.3f}) runner.Tick(dt, dt);
  EXPECT_EQ(value, 7.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(runner.IsActive(handle));
}

TEST_F(TweenFixture, DelayAndTimeScale) {
  auto tween = std::make_unique<FloatTween>(value, 10.0f, alive);
  tween->SetDuration(1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  runner.Start(std::move(tween));
  // Tick takes scaled time first, then unscaled. The first 0.5 s uses up the delay and the second
  // is half the duration, giving 5; counting the 0.25 s steps instead would only just end the
  // delay.
  runner.Tick(0.5f, 0.25f);
  EXPECT_EQ(value, 0.0f);
  runner.Tick(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  runner.Tick(0.0f, 1.0f);  // time scale 0: a scaled tween stands still
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenFixture, KillWithCompleteJumpsToTheEndAndADeadTargetEndsItsTweens) {
  const TweenHandle first = Start(1.0f, 10.0f);
  runner.Kill(first, true);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);

  const TweenHandle second = Start(5.0f, 10.0f);
  RunFrames(1);
  alive = false;
  RunFrames(1);
  EXPECT_FALSE(runner.IsActive(second));
  EXPECT_EQ(completions, 1);  // no completion for a tween whose target died
  // The alive flag is still false, yet this tween counts as active because no tick has run since
  // it started.
  const TweenHandle reused = Start(2.0f, 1.0f);
  EXPECT_FALSE(runner.IsActive(second));  // a stale handle never names the new tween
  EXPECT_TRUE(runner.IsActive(reused));
}

TEST_F(TweenFixture, YoyoLoopsEndWhereTheyStarted) {
  auto tween = std::make_unique<FloatTween>(value, 4.0f, alive);
  tween->SetDuration(0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  runner.Start(std::move(tween));
  // Each loop lasts 0.25 s, or 15 frames, so this stops near the peak of 4. The way back takes
  // about 15 more, and the rest of the next 30 is slack for rounding.
  RunFrames(15);
  EXPECT_GT(value, 0.0f);
  RunFrames(30);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(TweenFixture, CompletionMayStartANewTweenOfTheSameTarget) {
  auto tween = std::make_unique<FloatTween>(value, 1.0f, alive);
  // This runs inside Tick, so the runner has to accept a Start while it is updating its tweens.
  // Two tweens of 0.1 s fit well within 20 frames, about 0.33 s.
  tween->SetDuration(0.1f).OnComplete([this] { Start(2.0f, 0.1f); });
  runner.Start(std::move(tween));
  RunFrames(20);
  EXPECT_EQ(value, 2.0f);
}

}  // namespace
}  // namespace engine
