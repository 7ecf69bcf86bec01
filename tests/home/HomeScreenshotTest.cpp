/*
 * Draws the home screen and then the ready dialog with the SDL renderer and writes each frame to a
 * PNG in the test output folder. The first picture is checked for its 720 by 1280 size, the second
 * for having been captured.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/sdl/SdlRenderDevice.h"
#include "home/ready/ReadyDialog.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/OffscreenScreenshot.h"

namespace hometest {
namespace {

// The home scene drawn by the SDL renderer into an offscreen window.
class HomeScreenshotTest : public HomeTest {
protected:
  HomeScreenshotTest() : HomeTest(testsupport::OffscreenSdlParts(testsupport::GameAssets())) {}

  void SetUp() override {
    // The device is cast by reference, so a device of another type throws here and does not count
    // as a skip.
    if (!dynamic_cast<engine::SdlRenderDevice&>(m_Ui.GetDevice()).IsOpen()) {
      GTEST_SKIP() << "no SDL video driver here";
    }
  }

  testsupport::SurfacePtr Capture(const std::string& name) {
    return testsupport::CaptureNextFrame(m_Ui, m_Headless,
                                         std::string(HOME_TEST_OUTPUT_DIR) + "/" + name);
  }
};

TEST_F(HomeScreenshotTest, TheHomeScreenAndTheReadyDialog) {
  // Both end times are reckoned from this one moment, so they lie 5 and 20 hours ahead when the
  // screen is drawn.
  const engine::DateTime now = engine::DateTime::UtcNow();
  LoggedInAccount([now](Orvessa::UserDto& user) {
    user.current_stage = 3;
    user.current_collection = "1_2_5";
    user.level = 7;
    user.current_exp = 1000;
    user.coin = 1450;
    user.free_ticket = 380;
    user.unlimited_item_end_datetime = now.AddHours(5);
    user.specialbundle_end_datetime = now.AddHours(20);
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  m_Headless.RunFrames(30);
  const auto home = Capture("home.png");
  ASSERT_NE(home, nullptr) << IMG_GetError();
  EXPECT_EQ(home->w, 720);
  EXPECT_EQ(home->h, 1280);

  ASSERT_TRUE(Tap("Canvas/SafeArea/PlayButton"));
  auto* ready = m_Headless.GetWorld().FindObjectOfType<Orvessa::Home::ReadyDialog>();
  // The opening has to end first, so that the toggle is switched on a dialog at rest and the
  // picture shows it fully open.
  ASSERT_TRUE(RunUntil([ready] { return ready->dialog->IsOpenEnd(); }));
  ready->toggles[1]->Toggle()->SetIsOn(true);
  m_Headless.RunFrames(2);
  EXPECT_NE(Capture("home-ready-dialog.png"), nullptr);
}

}  // namespace
}  // namespace hometest
