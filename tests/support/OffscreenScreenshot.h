#pragma once
// Shared by the render tests: presentation parts that draw through the SDL software renderer
// into an offscreen window (audio recorded), and reading and checking one pixel of a captured
// frame.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"
#include "tests/support/GameAssets.h"

namespace testsupport {

struct Pixel {
  int r = 0;
  int g = 0;
  int b = 0;
};

inline engine::PresentationParts OffscreenSdlParts(std::unique_ptr<engine::Assets> assets) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keeps what the caller chose
  // The software renderer's window surface, not an accelerated one: the GL driver SDL would
  // load for it leaks at exit, which the sanitized build reports.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  engine::PresentationParts parts;
  parts.assets = std::move(assets);
  engine::SdlWindowOptions options;
  options.width = 720;
  options.height = 1280;
  parts.device = std::make_unique<engine::SdlRenderDevice>(*parts.assets, options);
  parts.audio = std::make_unique<engine::RecordingAudioBackend>();
  return parts;
}

// The same over the game's own assets.
inline engine::PresentationParts OffscreenGameParts() { return OffscreenSdlParts(GameAssets()); }

// Whether the presentation draws: false on a machine without an SDL video driver, where a
// screenshot test skips.
inline bool IsDrawing(engine::Presentation& ui) {
  const auto* device = dynamic_cast<const engine::SdlRenderDevice*>(&ui.GetDevice());
  return device && device->IsOpen();
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Writes the next frame to `file` (replacing it; the picture stays for people to look at) and
// loads it back; null when it was not written or cannot be read.
inline SurfacePtr CaptureNextFrame(engine::Presentation& ui, engine::testing::Headless& headless,
                                   const std::string& file) {
  std::filesystem::remove(file);
  ui.RequestScreenshot(file, headless.GetTime().FrameCount() + 1);
  headless.RunFrames(2);
  return SurfacePtr(std::filesystem::exists(file) ? IMG_Load(file.c_str()) : nullptr,
                    &SDL_FreeSurface);
}

inline Pixel PixelAt(SDL_Surface* surface, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return {r, g, b};
}

// Each channel within a few levels of the expected one (blending rounds differently).
inline void ExpectNear(Pixel actual, Pixel expected, int tolerance = 6) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace testsupport
