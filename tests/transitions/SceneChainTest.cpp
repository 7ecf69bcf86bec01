/*
 * Walks the placeholder scenes through a round trip and compares the transition states found in
 * the log with the expected course of each change. A second fixture draws the same scenes
 * offscreen and compares one pixel, taken in mid-fade, with a blend worked out from the fade's own
 * colour and alpha. Both wait by running frames, so a step begins only after the frames before it
 * have brought the scene to the needed state.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/OffscreenScreenshot.h"
#include "tests/transitions/TransitionFixture.h"

namespace {

// The placeholder screens, which close their transition as their set-up ends.
class SceneChainTest : public TransitionTest {
protected:
  SceneChainTest() : TransitionTest(Scenes::Placeholders) {}

  // The transitions' state lines, from the log.
  std::vector<std::string> StateLines() {
    std::vector<std::string> lines;
    for (const std::string& text : m_Headless.Log().Texts(engine::LogLevel::Debug)) {
      if (text.starts_with("Scene transition to ")) {
        lines.push_back(text);
      }
    }
    return lines;
  }
  // The six lines one undisturbed transition logs, in order: for "Title" from "Scene transition to
  // 'Title': OpenStart" to "Scene transition to 'Title': Ready".
  static std::vector<std::string> Course(const std::string& scene) {
    std::vector<std::string> lines;
    for (const char* state :
         {"OpenStart", "OpenEnd", "LoadStart", "LoadEnd", "CloseStart", "Ready"}) {
      lines.push_back("Scene transition to '" + scene + "': " + state);
    }
    return lines;
  }
  bool RunUntilSetUp(const std::string& scene) {
    return m_Headless.RunUntil(
        [this, &scene] {
          auto* screen =
              m_Headless.GetWorld().FindObjectOfType<PlaceholderScenes::PlaceholderScreen>();
          // The name is checked as well as the screen, since the scene being left may have a
          // placeholder screen too. Waiting for the transition to end keeps the next tap or
          // StartTransition from falling into a running one.
          return ActiveScene() == scene && screen && screen->IsSetUp() && !Current().IsRunning();
        },
        600);
  }
};

TEST_F(SceneChainTest, MainToTitleHomeGameAndBackWithEveryTransitionInOrder) {
  StartMain();
  Manager().StartTransition(PlaceholderScenes::kTitle, false);  // as the start-up manager does
  ASSERT_TRUE(RunUntilSetUp("Title"));

  ASSERT_TRUE(m_Ui.Tap("Canvas/StartButton"));
  ASSERT_TRUE(RunUntilSetUp("Home"));
  Manager().StartTransition(PlaceholderScenes::kGame, false);  // as the ready dialog does
  // The join cover has to be caught while the change to "Game" runs; it is expected to be gone
  // again at the end.
  ASSERT_TRUE(m_Headless.RunUntil([this] { return IsJoinShown(); }, 10));
  ASSERT_TRUE(RunUntilSetUp("Game"));
  ASSERT_TRUE(m_Ui.Tap("Canvas/HomeButton"));
  ASSERT_TRUE(RunUntilSetUp("Home"));
  Manager().StartTransition(PlaceholderScenes::kTitle, false);  // the way back to the title
  ASSERT_TRUE(RunUntilSetUp("Title"));

  std::vector<std::string> expected;
  // Five changes of six states make 30 lines. "Main" has no course here because it is the starting
  // scene, though it does head the list of loaded scenes.
  for (const char* scene : {"Title", "Home", "Game", "Home", "Title"}) {
    const auto course = Course(scene);
    expected.insert(expected.end(), course.begin(), course.end());
  }
  EXPECT_EQ(StateLines(), expected);
  EXPECT_EQ(m_LoadedScenes,
            (std::vector<std::string>{"Main", "Title", "Home", "Game", "Home", "Title"}));
  // Nothing covers the screen at the end.
  EXPECT_FALSE(IsFadeShown());
  EXPECT_EQ(FadeAlpha(), 0.0f);
  EXPECT_FALSE(IsJoinShown());
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
  EXPECT_TRUE(m_Headless.Log().Contains(engine::LogLevel::Info, "Scene 'Title' is ready"));
}

using testsupport::Pixel;

// The same scenes drawn by the SDL renderer into an offscreen window.
class FadeScreenshotTest : public TransitionTest {
protected:
  FadeScreenshotTest() : TransitionTest(Scenes::Placeholders, SdlParts()) {}

  // Static because the constructor calls it for the base class's argument, before this object's
  // own part exists.
  static engine::PresentationParts SdlParts() { return testsupport::OffscreenGameParts(); }

  static Pixel At(SDL_Surface* surface, int x, int y) {
    return testsupport::PixelAt(surface, x, y);
  }
};

TEST_F(FadeScreenshotTest, HalfwayThroughTheFadeTheSceneShowsThroughTheVeil) {
  if (!testsupport::IsDrawing(m_Ui)) {
    GTEST_SKIP() << "no SDL video driver here";
  }
  StartMain();
  Manager().StartTransition(PlaceholderScenes::kTitle, false);
  // Eight frames plus the captured one bring the fade near its middle; the alpha bounds below fail
  // if the fade's timing moves away from that.
  m_Headless.RunFrames(8);

  const std::string file = std::string(TRANSITIONS_TEST_OUTPUT_DIR) + "/fade_halfway.png";
  // A picture left by an earlier run would satisfy the exists check below even if nothing was
  // drawn now.
  std::filesystem::remove(file);
  // Asks for the next frame by number, which is the one the following RunFrames(1) draws.
  m_Ui.RequestScreenshot(file, m_Headless.GetTime().FrameCount() + 1);
  m_Headless.RunFrames(1);
  const float alpha = FadeAlpha();  // as drawn in that frame
  ASSERT_GT(alpha, 0.4f);
  ASSERT_LT(alpha, 0.6f);
  ASSERT_TRUE(std::filesystem::exists(file));

  const testsupport::SurfacePtr picture(IMG_Load(file.c_str()), &SDL_FreeSurface);
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_Surface* shot = picture.get();
  ASSERT_EQ(shot->w, 720);
  ASSERT_EQ(shot->h, 1280);
  // The "Main" background under the fade's dark veil at that alpha.
  const engine::Color background{0.16f, 0.42f, 0.62f, 1.0f};
  const engine::Color veil = FadeImage().GetColor();
  // Mixes one channel and rounds it to 0-255. With alpha 0.5, 0.16 under 0 gives 0.08 * 255 + 0.5
  // = 20.9, cut to 20.
  const auto blend = [alpha](float under, float over) {
    return static_cast<int>((under * (1 - alpha) + over * alpha) * 255 + 0.5f);
  };
  testsupport::ExpectNear(
      At(shot, 20, 20),
      {blend(background.r, veil.r), blend(background.g, veil.g), blend(background.b, veil.b)});
}

}  // namespace
