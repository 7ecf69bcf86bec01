// Animators, UI tweens and particles on the headless clock.

#include "tests/ui/UiFixture.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiTweens.h"

namespace engine::testing {
namespace {

// Keys are [time, value] pairs, with time in seconds of the clip. A curve's path is relative to
// the animator's object: Root is a child of Dialog.
const char* const kDialogController = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle"},
    {"name": "Open", "clip": {"length": 0.5, "curves": [
        {"path": "Root", "property": "scale.x", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Root", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}],
      "events": [{"time": 0.25, "function": "Halfway"}]}},
    {"name": "Close", "clip": {"length": 0.25, "curves": [
        {"path": "Root", "property": "scale.x", "keys": [[0, 1], [0.25, 0]]}]}},
    {"name": "Spin", "speed": 2, "clip": {"length": 1, "loop": true, "curves": [
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [1, 360]]}]}}
  ]})";

class AnimationTest : public UiFixture {
protected:
  GameObject& dialog = MakeElement("Dialog", canvas, {}, {400, 300});
  GameObject& root = MakeElement("Root", dialog, {}, {400, 300});
  Animator& animator = dialog.AddComponent<Animator>();

  void SetUp() override {
    // The CanvasGroup gives the alpha curve something to drive. SetController finds the controller
    // by asset name, so the JSON has to be registered before that call.
    root.AddComponent<CanvasGroup>();
    ui.GetAssets().AddJson("Dialog A", nlohmann::json::parse(kDialogController));
    ASSERT_TRUE(animator.SetController("Dialog A"));
  }
};

TEST_F(AnimationTest, ReportsTheStateItWasToldToPlayAndItsNormalisedTimeInScaledTime) {
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Idle"));
  animator.CrossFade("Open", 0.0f);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Open"));
  EXPECT_EQ(animator.CurrentStateInfo().normalizedTime, 0.0f);

  h.GetTime().SetTimeScale(0.5f);
  h.RunFrames(10, 0.05);  // 0.25 s of scaled time
  EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(root.GetComponent<Transform>()->LocalScale().x, 0.5f, 1e-4f);

  h.GetTime().SetTimeScale(1.0f);
  h.RunFrames(10, 0.05);  // 0.5 s more: past the end, not clamped
  // The clip has now run 0.25 + 0.5 = 0.75 s, and 0.75 / 0.5 = 1.5. A value of 1 or more therefore
  // means that the clip has ended.
  EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 1.5f, 1e-4f);
  EXPECT_EQ(root.GetComponent<Transform>()->LocalScale().x, 1.0f);  // holds its last pose
  EXPECT_EQ(root.GetComponent<CanvasGroup>()->Alpha(), 1.0f);
}

TEST_F(AnimationTest, EventsFireOnceWhenTheirTimeIsPassed) {
  std::vector<std::string> events;
  animator.OnEvent().AddListener([&](const AnimationEvent& e) { events.push_back(e.function); });
  animator.Play("Open");
  // Four frames reach 0.2 s, just short of the event at 0.25 s. The next twenty go to 1.2 s, past
  // the clip's end, and must not fire it again.
  h.RunFrames(4, 0.05);
  EXPECT_TRUE(events.empty());
  h.RunFrames(20, 0.05);
  EXPECT_EQ(events, (std::vector<std::string>{"Halfway"}));
}

TEST_F(AnimationTest, LoopingStatesCountTheirLoopsAndUnknownStatesAreRefused) {
  animator.Play("Spin");
  h.RunFrames(15, 0.1);  // 1.5 s at state speed 2
  // 1.5 s at speed 2 over a 1 s clip gives 3: whole loops stay in the value instead of wrapping to
  // 0.
  EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 3.0f, 1e-3f);
  // A refused name leaves Spin playing and logs the object's path.
  animator.Play("Missing");
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Spin"));
  EXPECT_TRUE(h.Log().Contains("Canvas/Dialog: the animator has no state \"Missing\""));
}

TEST_F(AnimationTest, ACrossFadeBlendsFromTheOldPose) {
  // The second argument is the normalised start time, so Open begins at its end pose, scale 1.
  animator.Play("Open", 1.0f);
  h.RunFrames(1, 0.01);
  animator.CrossFade("Close", 1.0f);  // over the whole of Close's 0.25 s
  h.RunFrames(1, 0.125);
  // Half way: Open's pose (1) and Close's (0.5) blended half and half.
  EXPECT_NEAR(root.GetComponent<Transform>()->LocalScale().x, 0.75f, 1e-3f);
  // At 0.25 s the fade is complete and Close alone counts, at its last key of 0.
  h.RunFrames(1, 0.125);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_NEAR(root.GetComponent<Transform>()->LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(UiFixture, TweensLandOnTheirExactEndValuesAndDieWithTheirTarget) {
  GameObject& panel = MakeElement("Panel", canvas, {10, 20}, {100, 100});
  auto& rect = *panel.GetComponent<RectTransform>();
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& image = *panel.GetComponent<Image>();
  int completed = 0;
  TweenPosition(
      rect, {110.5f, -40.25f, 0},
      TweenOptions().Duration(0.35f).WithEase(Ease::OutBack).OnComplete([&] { ++completed; }));
  TweenScale(rect, {2, 2, 1}, TweenOptions().Duration(0.2f).WithEase(Ease::InOutSine));
  TweenRotation(rect, {0, 0, 90}, TweenOptions().Duration(0.3f));
  TweenAlpha(group, 0.25f, TweenOptions().Duration(0.1f).Delay(0.2f));
  const TweenHandle color =
      TweenColor(image, {1, 0, 0, 1}, TweenOptions().Duration(0.25f).WithEase(Ease::Linear));
  // At 0.15 s the colour tween (0.25 s) still runs and the alpha tween waits out its 0.2 s delay.
  h.RunFrames(3, 0.05);
  EXPECT_TRUE(ui.GetTweens().IsActive(color));
  EXPECT_EQ(group.Alpha(), 1.0f);  // still in its delay
  // Another 0.5 s takes the total to 0.65 s, beyond the longest tween at 0.35 s. The comparisons
  // are exact, so neither rounding nor the overshoot of OutBack may remain in the final values.
  h.RunFrames(30, 1.0 / 60);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{110.5f, -40.25f}));
  EXPECT_EQ(rect.LocalScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(rect.LocalEulerAngles().z, 90.0f);
  EXPECT_EQ(group.Alpha(), 0.25f);
  EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(ui.GetTweens().IsActive(color));

  // A tween started on a component is found under the key of its GameObject. This one is still
  // running when the panel is destroyed, and as the earlier ones have finished, the count must
  // fall to 0.
  TweenPosition(rect, {0, 0, 0}, TweenOptions().Duration(1.0f));
  EXPECT_TRUE(ui.GetTweens().HasTweens(TweenKeyOf(panel)));
  panel.Destroy();
  h.RunFrames(2);
  EXPECT_EQ(ui.GetTweens().ActiveCount(), 0);
}

TEST_F(UiFixture, ParticlesEndAfterTheirLifetime) {
  ui.KeepBuildingDrawList(true);  // the particles' quads are read below
  GameObject& burst = MakeElement("Burst", canvas, {}, {10, 10});
  burst.GetComponent<Image>()->Destroy();  // the particle system is this element's graphic
  h.RunFrames(1);
  auto& particles = burst.AddComponent<ParticleSystem>();
  // Playback begins in the next frame, so the settings must be made before it runs.
  particles.settings.lifetime = 0.5f;
  particles.settings.burstCount = 40;
  h.RunFrames(1);  // plays on start
  EXPECT_TRUE(particles.IsAlive());
  EXPECT_EQ(particles.ParticleCount(), 40u);
  EXPECT_GT(ui.LastDrawList().QuadCount(), 0u);
  // RunUntil gives up after 120 frames, so the check that follows tells an ended system from a
  // timeout.
  h.RunUntil([&] { return !particles.IsAlive(); }, 120);
  EXPECT_FALSE(particles.IsAlive());
  EXPECT_LE(h.GetTime().TimeSinceStart(), 1.1);  // a one-second cycle, half-second particles
}

}  // namespace
}  // namespace engine::testing
