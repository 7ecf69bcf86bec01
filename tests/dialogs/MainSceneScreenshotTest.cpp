/*
 * Draws the main scene with the quit dialog and the loading overlay on top, and compares three
 * points of the picture with computed colours. The quit dialog has finished its animation before
 * the overlay is opened, so the picture shows a settled state. Without a video driver the test is
 * skipped.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/dialogs/MainSceneFixture.h"
#include "tests/support/OffscreenScreenshot.h"

namespace {

using testsupport::ExpectNear;
using testsupport::Pixel;

// The "Main" scene drawn by the SDL renderer into an offscreen window.
class MainSceneScreenshotTest : public MainSceneTest {
protected:
  MainSceneScreenshotTest() : MainSceneTest(SdlParts()) {}

  // Static because it is called for the base constructor's argument, before the fixture exists.
  static engine::PresentationParts SdlParts() { return testsupport::OffscreenGameParts(); }

  static Pixel At(SDL_Surface* surface, int x, int y) {
    return testsupport::PixelAt(surface, x, y);
  }
};

TEST_F(MainSceneScreenshotTest, ADialogOverMainWithTheLoadingOverlayIsDrawn) {
  if (!testsupport::IsDrawing(m_Ui)) {
    GTEST_SKIP() << "no SDL video driver here";
  }
  LoadMain();
  Dialog& quit = QuitDialog();
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  ASSERT_TRUE(m_Headless.RunUntil([&quit] { return quit.IsOpenEnd(); }, 60));
  Orvessa::LoadingManager::Instance()->Open(30);

  const auto picture = testsupport::CaptureNextFrame(
      m_Ui, m_Headless, std::string(DIALOGS_TEST_OUTPUT_DIR) + "/main_quit_dialog_loading.png");
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_Surface* shot = picture.get();
  ASSERT_EQ(shot->w, 720);
  ASSERT_EQ(shot->h, 1280);
  // Each backdrop lets 45 % through: the background twice dimmed, the quit panel once, and the
  // loading panel on top at full strength.
  const auto channel = [](float value, float dim) {
    // Adding 0.5 rounds to the nearest value: the background's red is 0.16 * 0.2025 * 255 = 8.26,
    // so 8. The factor 0.2025 is 0.45 * 0.45, for two backdrops.
    return static_cast<int>(value * dim * 255 + 0.5f);
  };
  ExpectNear(At(shot, 20, 20),
             {channel(0.16f, 0.2025f), channel(0.42f, 0.2025f), channel(0.62f, 0.2025f)});
  ExpectNear(At(shot, 100, 475),
             {channel(0.98f, 0.45f), channel(0.96f, 0.45f), channel(0.90f, 0.45f)});
  ExpectNear(At(shot, 190, 590), {channel(0.98f, 1), channel(0.96f, 1), channel(0.90f, 1)});
}

}  // namespace
