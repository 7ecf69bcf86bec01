/*
 * Plays the fade and join effects directly, without a scene change around them, and checks what
 * they show and how their tasks end. A fade moves the alpha of its image with scaled time, keeps
 * its object visible after a fade-in and hides it after a fade-out. Cutting a fade short, by a
 * reset or by destroying its image, ends its task with TaskCanceled. The join effect is done when
 * its dialog's own opening or closing is done.
 */
#include <string>
#include <vector>

#include "foundation/transition/FadeInOutEffect.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/transitions/TransitionFixture.h"

namespace {

struct FadeCase {
  bool isFadeIn;
  float seconds;
  float timeScale;
  // Equals seconds * 60 / timeScale: 0.3 s is 18 frames at scale 1, 36 at scale 0.5 and 9 at scale
  // 2.
  int frames;  // at 60 frames a second
};

class FadeTest : public TransitionTest, public ::testing::WithParamInterface<FadeCase> {};

// Each frame writes elapsed / seconds of scaled time; the exact end value in the last frame.
TEST_P(FadeTest, AlphaFollowsScaledTime) {
  const FadeCase& c = GetParam();
  StartMain();
  Fade().fadeInSeconds = c.seconds;
  Fade().fadeOutSeconds = c.seconds;
  // The odd colour shows that a fade writes alpha alone. Its alpha of 0.5 must also give way to
  // the fade's own start value, 0 or 1.
  FadeImage().SetColor({0.2f, 0.3f, 0.4f, 0.5f});
  m_Headless.GetTime().SetTimeScale(c.timeScale);
  engine::CancellationToken none;
  auto fade = testsupport::Start(c.isFadeIn ? Fade().PlayTransitionOpenEffect(none)
                                            : Fade().PlayTransitionCloseEffect(none));
  // The first change comes one frame after the call.
  EXPECT_EQ(FadeAlpha(), c.isFadeIn ? 0.0f : 1.0f);
  EXPECT_TRUE(IsFadeShown());

  double elapsed = 0;
  int frames = 0;
  while (!fade->isDone && frames < 600) {
    m_Headless.RunFrames(1);
    ++frames;
    elapsed += c.timeScale / 60.0;
    // The finishing frame writes the exact end value and may lie off the ramp, so it is checked
    // after the loop.
    if (!fade->isDone) {
      const double expected = c.isFadeIn ? elapsed / c.seconds : 1.0 - elapsed / c.seconds;
      EXPECT_NEAR(FadeAlpha(), expected, 1e-3) << "frame " << frames;
    }
  }
  EXPECT_NEAR(frames, c.frames, 1);
  EXPECT_EQ(FadeAlpha(), c.isFadeIn ? 1.0f : 0.0f);
  EXPECT_EQ(IsFadeShown(), c.isFadeIn);
  const engine::Color color = FadeImage().GetColor();
  // Alpha is zeroed on both sides so that only red, green and blue are compared.
  EXPECT_EQ(color.WithAlpha(0.0f), (engine::Color{0.2f, 0.3f, 0.4f, 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeTest,
                         ::testing::Values(FadeCase{true, 0.3f, 1.0f, 18},
                                           FadeCase{false, 0.3f, 1.0f, 18},
                                           FadeCase{true, 0.3f, 0.5f, 36},
                                           FadeCase{false, 0.3f, 2.0f, 9}));

TEST_F(TransitionTest, FadeLengthsDefaultToThreeTenthsOfASecond) {
  StartMain();
  EXPECT_EQ(Fade().fadeInSeconds, 0.3f);
  EXPECT_EQ(Fade().fadeOutSeconds, 0.3f);
}

TEST_F(TransitionTest, ZeroSecondFadesEndInTheCall) {
  StartMain();
  Fade().fadeInSeconds = 0.0f;
  // A negative length is treated like zero: the end value is set inside the call, before any frame
  // runs.
  Fade().fadeOutSeconds = -1.0f;
  auto in = testsupport::Start(Fade().PlayTransitionOpenEffect({}));
  EXPECT_TRUE(in->isDone);
  EXPECT_EQ(FadeAlpha(), 1.0f);
  EXPECT_TRUE(IsFadeShown());
  auto out = testsupport::Start(Fade().PlayTransitionCloseEffect({}));
  EXPECT_TRUE(out->isDone);
  EXPECT_EQ(FadeAlpha(), 0.0f);
  EXPECT_FALSE(IsFadeShown());
}

// A reset hides the fade at once and stops the fade it cut short; the next fade starts at 0.
TEST_F(TransitionTest, ResetStopsTheRunningFadeAndTheNextStartsFromTransparent) {
  StartMain();
  auto first = testsupport::Start(Fade().PlayTransitionOpenEffect({}));
  // Nine of the default 18 frames, hence an alpha of one half.
  m_Headless.RunFrames(9);
  ASSERT_NEAR(FadeAlpha(), 0.5f, 0.02f);
  Fade().ResetEffect();
  EXPECT_EQ(FadeAlpha(), 0.0f);
  EXPECT_FALSE(IsFadeShown());
  // Frames run on after the reset to prove that the cancelled fade does not write its alpha again.
  m_Headless.RunFrames(2);
  ASSERT_TRUE(first->isDone);
  ASSERT_TRUE(first->error);
  EXPECT_THROW(std::rethrow_exception(first->error), engine::TaskCanceled);
  EXPECT_EQ(FadeAlpha(), 0.0f);

  auto second = testsupport::Start(Fade().PlayTransitionOpenEffect({}));
  EXPECT_EQ(FadeAlpha(), 0.0f);
  m_Headless.RunFrames(1);
  // One frame's share of the ramp, about 0.056; a fade that carried on from the old one would be
  // past 0.5.
  EXPECT_NEAR(FadeAlpha(), 1.0f / 18.0f, 1e-3);
  EXPECT_TRUE(RunUntilDone(second));
  EXPECT_FALSE(second->error);
}

TEST_F(TransitionTest, FadeEndsCancelledWhenItsImageIsDestroyed) {
  StartMain();
  auto fade = testsupport::Start(Fade().PlayTransitionOpenEffect({}));
  m_Headless.RunFrames(3);
  // FadeAlpha reads through this image, so from here on only the task's outcome is checked.
  Fade().image->GetGameObject().Destroy();
  m_Headless.RunFrames(2);
  ASSERT_TRUE(fade->isDone);
  EXPECT_THROW(std::rethrow_exception(fade->error), engine::TaskCanceled);
}

TEST_F(TransitionTest, JoinEffectOpensWithItsSoundAndClosesWithTheDialog) {
  StartMain();
  auto open = testsupport::Start(Join().PlayTransitionOpenEffect({}));
  // The dialog is visible as soon as the call returns, while its opening animation still has
  // frames to run.
  EXPECT_TRUE(IsJoinShown());
  ASSERT_TRUE(RunUntilDone(open));
  EXPECT_TRUE(JoinDialog().IsOpenEnd());
  EXPECT_EQ(CountPlayed(m_Ui, "se_dialog"), 1u);
  auto close = testsupport::Start(Join().PlayTransitionCloseEffect({}));
  ASSERT_TRUE(RunUntilDone(close));
  EXPECT_TRUE(JoinDialog().IsCloseEnd());
  EXPECT_FALSE(IsJoinShown());
}

}  // namespace
