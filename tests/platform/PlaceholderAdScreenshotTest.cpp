// The placeholder ad drawn by the SDL renderer into an offscreen window, over a game screen.

#include "tests/platform/PlaceholderAdFixture.h"
#include "tests/support/GameAssets.h"
#include "tests/support/OffscreenScreenshot.h"

#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace platformtest {
namespace {

using testsupport::ExpectNear;
using testsupport::Pixel;

class PlaceholderAdScreenshotTest : public PlaceholderAdTest {
protected:
  PlaceholderAdScreenshotTest() : PlaceholderAdTest(testsupport::OffscreenGameParts()) {}
};

int Channel(float value) { return static_cast<int>(value * 255 + 0.5f); }

TEST_F(PlaceholderAdScreenshotTest, ARewardedVideoCoversTheGame) {
  if (!testsupport::IsDrawing(ui)) {
    GTEST_SKIP() << "no SDL video driver here";
  }
  Show(platform::AdFormat::Rewarded);
  RunSeconds(3.0);

  const std::string file = std::string(PLATFORM_TEST_OUTPUT_DIR) + "/placeholder_rewarded_ad.png";
  std::filesystem::remove(file);
  ui.RequestScreenshot(file, h.GetTime().FrameCount() + 1);
  h.RunFrames(2);
  ASSERT_TRUE(std::filesystem::exists(file));

  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  ASSERT_EQ(shot->w, 720);
  ASSERT_EQ(shot->h, 1280);
  // The opaque backdrop where the game's red button was, and the ad's yellow creative.
  ExpectNear(testsupport::PixelAt(shot, 20, 1260),
             {Channel(0.07f), Channel(0.07f), Channel(0.09f)});
  ExpectNear(testsupport::PixelAt(shot, 70, 700), {Channel(0.96f), Channel(0.78f), Channel(0.26f)});
  // The title's glyphs are drawn in dark ink on the creative.
  int inked = 0;
  for (int x = 80; x < 640; ++x) {
    const Pixel pixel = testsupport::PixelAt(shot, x, 425);
    if (pixel.r < 100 && pixel.g < 100) ++inked;
  }
  EXPECT_GT(inked, 20) << "the title is written";
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace platformtest
