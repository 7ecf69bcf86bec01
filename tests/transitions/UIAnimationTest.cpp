/*
 * Checks the tween component frame by frame: which pose each loop mode, delay and play mode gives,
 * and when a set counts as finished. A table runs a single position track through one
 * parameterised test; the later tests cover several tracks at once, missing components, stopping,
 * pausing, presets and callbacks. Tracks are put into the animation's data before it plays, and
 * RunFrames then advances them by a quarter second a frame. With a duration of one second, a frame
 * is therefore worth a quarter of the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Headless.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/uianim/UIAnimation.h"

namespace {

using namespace Sorvane::Coffee::Transition;
using LoopMode = UITweenData::LoopMode;
using PropertyType = UITweenData::PropertyType;

// Frames of a quarter second, so that every rate and counter below is exact.
constexpr double kFrame = 0.25;

// Builds a track that moves 100 units up along a linear curve, so the height is simply 100 times
// the rate: a rate of 0.25 gives 25. Tests for other properties copy it and change the type and
// movement.
UITweenData Rise(LoopMode loop, float duration, float delay) {
  UITweenData data;
  data.propertyType = PropertyType::Position;
  data.movement = {0, 100, 0};
  data.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  data.loop = loop;
  data.duration = duration;
  data.delay = delay;
  return data;
}

struct TrackCase {
  const char* name;
  UITweenData data;
  PlayDirection direction;
  PlayMode mode;
  // Passed to Play, apart from the delay held in the track. Replay waits for both, one after the
  // other, while Skip ignores this one.
  float playDelay;
  // The element's height above its resting place after each frame (100 is the target).
  std::vector<float> heights;
  // The frame (1-based) after which the set has finished; 0: it plays on.
  int finishedAfter;
};

// A delay counts up by 0.25 a frame and ends in the frame that reaches it, which already moves the
// element. With a delay of 0.5, frame 1 waits and frame 2 shows 25. With 0.375, the counter stands
// at 0.5 in frame 2, so the overshoot of 0.125 joins the frame's 0.25 and gives 37.5. A Once track
// finishes only when its rate passes the end: at one second it reaches 100 in frame 4 and finishes
// in frame 5. A delayed ping-pong reflects its overshoot at the top, so 112.5 becomes 87.5.
const TrackCase kTrackCases[] = {
    {"OnceEndsOnlyPastItsEnd",
     Rise(LoopMode::Once, 1, 0),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {25, 50, 75, 100, 100},
     5},
    {"LoopWraps",
     Rise(LoopMode::Loop, 1, 0),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {25, 50, 75, 0, 25, 50},
     0},
    {"PingPongGoesThereAndBack",
     Rise(LoopMode::PingPong, 1, 0),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {25, 50, 75, 100, 75, 50, 25, 0, 25},
     0},
    // Starts with the counter's overshoot added, holds the end for the delay, restarts.
    {"DelayedLoopHoldsItsEnd",
     Rise(LoopMode::DelayedLoop, 1, 0.375f),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {0, 37.5f, 62.5f, 87.5f, 100, 100, 37.5f},
     0},
    {"DelayedPingPongRestsAtTheStart",
     Rise(LoopMode::DelayedPingPong, 1, 0.375f),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {0, 37.5f, 62.5f, 87.5f, 87.5f, 62.5f, 37.5f, 12.5f, 0, 0, 37.5f},
     0},
    {"OnceWaitsItsDelay",
     Rise(LoopMode::Once, 1, 0.5f),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {0, 25, 50, 75, 100, 100},
     6},
    // Replay in reverse: the extra delay and the track's own, at the end pose, then back.
    {"ReplayReverseWaitsBothDelays",
     Rise(LoopMode::Once, 1, 0.25f),
     PlayDirection::Reverse,
     PlayMode::Replay,
     0.25f,
     {100, 75, 50, 25, 0, 0},
     6},
    {"SkipJumpsToTheEnd",
     Rise(LoopMode::Once, 1, 0),
     PlayDirection::Forward,
     PlayMode::Skip,
     0.75f,
     {100},
     1},
    {"SkipStillWaitsTheTracksOwnDelay",
     Rise(LoopMode::Once, 1, 0.5f),
     PlayDirection::Forward,
     PlayMode::Skip,
     0,
     {100, 25, 50},
     0},
    {"ZeroDurationCountsAsOneHundredth",
     Rise(LoopMode::Once, 0, 0),
     PlayDirection::Forward,
     PlayMode::Play,
     0,
     {100},
     1},
    {"ReverseFromCreationEndsAtOnce",
     Rise(LoopMode::Once, 1, 0),
     PlayDirection::Reverse,
     PlayMode::Play,
     0,
     {0},
     1},
};

class TrackTimingTest : public ::testing::TestWithParam<TrackCase> {
protected:
  engine::testing::Headless m_Headless;
};

TEST_P(TrackTimingTest, HeightsFrameByFrame) {
  const TrackCase& c = GetParam();
  engine::GameObject& object = m_Headless.GetWorld().CreateObject("Arrow");
  auto& rect = object.AddComponent<engine::RectTransform>();
  // A resting place away from the origin shows that the movement is added to it, and that x, which
  // the track does not move, keeps its value.
  rect.SetAnchoredPosition({10, 40});
  auto& animation = object.AddComponent<UIAnimation>();
  animation.m_AnimationData.m_TweenDatas = {c.data};
  // Stays 0 if the callback never runs, which is what the table expects of sets that play on.
  int finishedAt = 0;
  int frame = 0;
  // Both locals are captured by reference, so the callback records the frame being run at the
  // moment the set finishes.
  animation.Play(
      c.direction, c.mode, [&finishedAt, &frame] { finishedAt = frame; }, c.playDelay);

  for (std::size_t i = 0; i < c.heights.size(); ++i) {
    // Set before the frame runs, because the callback reads it during RunFrames.
    frame = static_cast<int>(i) + 1;
    m_Headless.RunFrames(1, kFrame);
    // Quarters and eighths are exact in binary floating point, so the expected heights need no
    // wider tolerance.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y - 40, c.heights[i]) << "frame " << frame;
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 10);
  }
  EXPECT_EQ(finishedAt, c.finishedAfter);
  EXPECT_EQ(animation.isPlaying, c.finishedAfter == 0);
}

INSTANTIATE_TEST_SUITE_P(LoopModesAndDelays, TrackTimingTest, ::testing::ValuesIn(kTrackCases),
                         [](const ::testing::TestParamInfo<TrackCase>& param) {
                           // Becomes part of the test's name, so googletest needs it to be unique
                           // and made of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

class UIAnimationTest : public ::testing::Test {
protected:
  engine::testing::Headless m_Headless;
};

TEST_F(UIAnimationTest, TracksOfOneTypeShareOneRateAndTheLaterOneWins) {
  engine::GameObject& object = m_Headless.GetWorld().CreateObject("Badge");
  auto& rect = object.AddComponent<engine::RectTransform>();
  auto& animation = object.AddComponent<UIAnimation>();
  UITweenData up = Rise(LoopMode::Once, 1, 0);
  UITweenData right = up;
  right.movement = {100, 0, 0};
  // Order matters here: both tracks write the whole position from the resting place, so with the
  // two swapped y would be 50 and x 0.
  animation.m_AnimationData.m_TweenDatas = {up, right};
  animation.PlayForward();
  m_Headless.RunFrames(1, kFrame);
  // The shared rate advanced twice; the second track's value is the one left.
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50);
  // The first track's rise is overwritten, not added to the second's movement.
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 0);
}

TEST_F(UIAnimationTest, SizeWithoutRectAndAlphaWithoutGroupOnlyTakeTime) {
  engine::GameObject& object = m_Headless.GetWorld().CreateObject("Plain");
  auto& animation = object.AddComponent<UIAnimation>();
  // This track is over in frame 3, half a second before the alpha track, so the set must go on
  // until its longest track has finished.
  UITweenData size = Rise(LoopMode::Once, 0.5f, 0);
  size.propertyType = PropertyType::Size;
  UITweenData alpha = Rise(LoopMode::Once, 1, 0);
  alpha.propertyType = PropertyType::Alpha;
  alpha.movement = {-1, 0, 0};
  animation.m_AnimationData.m_TweenDatas = {size, alpha};
  animation.PlayForward();
  // After four frames the alpha rate is exactly 1, which is not yet past the end; the fifth frame
  // finishes the set.
  m_Headless.RunFrames(4, kFrame);
  EXPECT_TRUE(animation.isPlaying);
  m_Headless.RunFrames(1, kFrame);
  EXPECT_FALSE(animation.isPlaying);
}

TEST_F(UIAnimationTest, AlphaSizeScaleAndStopRestoresTheRestingPose) {
  engine::GameObject& object = m_Headless.GetWorld().CreateObject("Panel");
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({200, 100});
  auto& group = object.AddComponent<engine::CanvasGroup>();
  auto& animation = object.AddComponent<UIAnimation>();
  UITweenData fade = Rise(LoopMode::Once, 1, 0);
  fade.propertyType = PropertyType::Alpha;
  // Not relative, so the movement is the target itself: alpha goes from 1 to 0 and is 0.5 halfway.
  fade.relative = false;
  fade.movement = {0, 0, 0};
  UITweenData grow = Rise(LoopMode::Once, 1, 0);
  grow.propertyType = PropertyType::Size;
  // Still relative, so half of 100 is added to each side: 200 by 100 becomes 250 by 150.
  grow.movement = {100, 100, 0};
  UITweenData scale = Rise(LoopMode::Once, 1, 0);
  scale.propertyType = PropertyType::Scale;
  scale.relative = false;
  scale.movement = {2, 2, 2};
  animation.m_AnimationData.m_TweenDatas = {fade, grow, scale};
  animation.PlayForward();
  // Two frames bring all three tracks to 0.5. Tracks of different types keep separate rates; a
  // shared one would have advanced three times a frame.
  m_Headless.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{250, 150}));
  EXPECT_EQ(rect.LocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));

  // Halfway through, so the values checked next can only come from restoring the pose and not from
  // a finished track.
  animation.Stop();
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{200, 100}));
  EXPECT_EQ(rect.LocalScale(), engine::Vector3::One());
  EXPECT_FALSE(animation.isPlaying);
}

TEST_F(UIAnimationTest, PlaysOnCreationAndStepsOnlyWhileEnabled) {
  // Configured as a scene has it before the component's creation step runs.
  engine::World& world = m_Headless.GetWorld();
  // Between the begin and end calls the component's creation step is held back, which leaves time
  // to set m_PlayOnCreate and the tracks. EndSceneBuild runs it, so the animation is playing
  // before the first frame.
  world.BeginSceneBuild();
  engine::GameObject& object = world.CreateObject("Glow");
  auto& rect = object.AddComponent<engine::RectTransform>();
  auto& animation = object.AddComponent<UIAnimation>();
  animation.m_PlayOnCreate = true;
  animation.m_AnimationData.m_TweenDatas = {Rise(LoopMode::Loop, 1, 0)};
  world.EndSceneBuild();
  EXPECT_TRUE(animation.isPlaying);
  m_Headless.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 25);
  animation.SetEnabled(false);
  // Time spent disabled is not made up later: the height stays at 25 and the next step that counts
  // leads to 50.
  m_Headless.RunFrames(2, kFrame);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 25);
  animation.SetEnabled(true);
  // Paused while enabled again, so the unchanged height in the next frame is due to the pause
  // alone.
  animation.Pause();
  m_Headless.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 25);
  animation.Resume();
  m_Headless.RunFrames(1, kFrame);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 50);
}

TEST_F(UIAnimationTest, PresetTracksReplaceTheSetsOwn) {
  auto preset = std::make_shared<UIAnimationPreset>();
  preset->m_AnimationData.m_TweenDatas = {Rise(LoopMode::Once, 1, 0)};
  UIAnimationData data;
  // Two tracks against the preset's one, so the size alone tells which list was returned.
  data.m_TweenDatas = {Rise(LoopMode::Loop, 1, 0), Rise(LoopMode::Loop, 1, 0)};
  data.m_Preset = preset;
  EXPECT_EQ(data.TweenDatas().size(), 1u);
  // The set's own tracks were hidden by the preset, not overwritten, and are back once it is gone.
  data.m_Preset = nullptr;
  EXPECT_EQ(data.TweenDatas().size(), 2u);
}

// A callback that starts a new play keeps the callbacks of that play.
TEST_F(UIAnimationTest, CallbacksAddedByACallbackAreKept) {
  // The inner play is started while the outer one is reporting its end. If finishing cleared the
  // callbacks or the playing flag after calling them, the new play would be lost.
  engine::GameObject& object = m_Headless.GetWorld().CreateObject("Chain");
  object.AddComponent<engine::RectTransform>();
  auto& animation = object.AddComponent<UIAnimation>();
  // As long as one frame: frame 1 brings the rate to exactly 1 and frame 2 passes it, which runs
  // the callback.
  animation.m_AnimationData.m_TweenDatas = {Rise(LoopMode::Once, 0.25f, 0)};
  int second = 0;
  animation.Play(
      PlayDirection::Forward, PlayMode::Replay,
      [&animation, &second] {
        animation.Play(
            PlayDirection::Reverse, PlayMode::Replay, [&second] { ++second; }, 0);
      },
      0);
  m_Headless.RunFrames(2, kFrame);
  EXPECT_TRUE(animation.isPlaying);
  // The reverse replay starts from the end: frame 3 brings it to 0 and frame 4 passes that, so the
  // inner callback has run once.
  m_Headless.RunFrames(2, kFrame);
  EXPECT_EQ(second, 1);
}

}  // namespace
