// The SDL backend drawing offscreen: what lands in the PNG is what the UI laid out.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/sdl/SdlRenderDevice.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

// Draws a small canvas through an SdlRenderDevice, saves the frame as a PNG and loads it again to
// compare pixels. Assets, device and a recording audio backend are handed to Presentation, which
// draws the canvas tree as frames run. PixelAt converts the loaded image to one known format
// before reading it, so the checks don't depend on how the PNG was decoded.
Color32 PixelAt(SDL_Surface* surface, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  // On a little-endian machine ABGR8888 lies in memory as R, G, B, A. Rows are stepped by pitch,
  // in bytes, since a row may be padded; x and y must lie inside the surface.
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  const Color32 c{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return c;
}

TEST(SdlRenderTest, AScreenshotShowsTheLaidOutFrame) {
  // SDL reads this hint when video starts, so it has to be set before the device is created.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  Headless h;
  auto assets = std::make_unique<Assets>();
  assets->AddPlaceholderSprite("box", 32, 32, Color::White());
  auto device = std::make_unique<SdlRenderDevice>(*assets, SdlWindowOptions{"test", 360, 640});
  ASSERT_TRUE(device->IsOpen());
  EXPECT_TRUE(SdlFonts::FindJapaneseFont().size() > 0);
  // The device was given *assets above; moving the unique_ptr passes on ownership but leaves the
  // object at its address.
  Presentation ui(h.GetEngine(), {std::move(assets), std::move(device),
                                  std::make_unique<RecordingAudioBackend>()});
  ui.clearColor = Color::Black();

  GameObject& canvas = h.GetWorld().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>().SetReferenceResolution({720, 1280});  // scale 0.5 here
  GameObject& box = h.GetWorld().CreateObject("Box", &canvas);
  box.AddComponent<RectTransform>().Place({0, 1}, {0, 0}, {200, 100});  // top-left, 100 x 50 pixels
  auto& image = box.AddComponent<Image>();
  image.SetSprite(ui.FindSprite("box"));
  image.SetColor({1, 0, 0, 1});
  GameObject& text = h.GetWorld().CreateObject("Text", &canvas);
  text.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {}, {600, 200});
  text.AddComponent<Label>().SetText("<size=120>ビンゴ</size>");

  const std::string file =
      (std::filesystem::temp_directory_path() /
       ("orvessa-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
        ".png"))
          .string();
  ui.RequestScreenshot(file, 2);
  h.RunFrames(2);
  ASSERT_FALSE(ui.HasPendingScreenshot());
  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 360);
  EXPECT_EQ(shot->h, 640);
  // At scale 0.5 the box covers x 0 to 100 and y 0 to 50 from the top left, so this is its centre.
  EXPECT_EQ(PixelAt(shot, 50, 25), (Color32{255, 0, 0, 255}));  // inside the box
  EXPECT_EQ(PixelAt(shot, 150, 25), (Color32{0, 0, 0, 255}));   // right of it
  // The label's glyphs light up some pixels of the middle band, and only there.
  int lit = 0;
  // Row 320 is the middle of 640; every second column gives 180 samples, of which more than five
  // must be bright.
  for (int x = 0; x < 360; x += 2) {
    if (PixelAt(shot, x, 320).r > 128) ++lit;
  }
  EXPECT_GT(lit, 5);
  SDL_FreeSurface(shot);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::testing
