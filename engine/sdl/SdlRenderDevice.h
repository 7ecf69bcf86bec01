#pragma once
// The SDL2 renderer: a window (portrait, sized from the 720 x 1280 reference to fit the
// display) or, with the `offscreen` video driver, a window that no display shows. Draws the UI's
// draw lists with SDL_RenderGeometry, loads textures with SDL2_image, draws placeholder sprites
// itself, and writes frames to PNG files.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/RenderDevice.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlTextureTable.h"

namespace engine {

struct SdlWindowOptions {
  std::string title = "Orvessa";
  int width = 0;  // 0: fit the reference resolution to the display
  int height = 0;
  bool isVsync = true;
  bool isSoftware = false;  // the software renderer (always, with the offscreen driver)
};

class SdlRenderDevice final : public RenderDevice {
public:
  // Check IsOpen() afterwards: a failure is logged and leaves a device that draws nothing.
  SdlRenderDevice(const Assets& assets, const SdlWindowOptions& options);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  bool IsOpen() const { return m_Renderer != nullptr; }
  SDL_Window* Window() const { return m_Window; }
  // Window coordinates to drawable pixels (they differ on high-density displays).
  Vector2 WindowToPixels(Vector2 windowPoint) const;

  FontProvider& Fonts() override;
  SpriteFrame Resolve(const Sprite& sprite) override;
  Vector2 ScreenSize() const override;
  bool DrawsFrames() const override { return IsOpen(); }
  void Present(const DrawList& list, const Color& clearColor) override;
  bool SaveScreenshot(const DrawList& list, const Color& clearColor,
                      const std::string& file) override;

  // Draws into the back buffer without presenting (the benchmark times this).
  void Draw(const DrawList& list, const Color& clearColor);

private:
  TextureId LoadTexture(const TextureSource& source);
  void DrawBatchOf(const DrawBatch& batch, const std::vector<int>& indices);
  // A copy of a texture region at a drawn size and tint, for the software renderer, whose
  // scaling and tinting blitters are several times slower than its plain blend. Made for what
  // is drawn in two frames running (rows of a list, panels), never for sizes or tints that
  // change every frame (a tween).
  SDL_Texture* ScaledCopy(TextureId texture, const SDL_Rect& source, int width, int height,
                          const SDL_Color& tint);
  void EndFrameCaches();

  const Assets& m_Assets;
  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  bool m_IsImageReady = false;
  bool m_IsSoftware = false;
  std::unique_ptr<SdlTextureTable> m_Textures;
  std::unique_ptr<SdlFonts> m_Fonts;
  FixedFontProvider m_NoFonts;
  std::vector<TextureId> m_AssetTextures;  // by asset texture index; None until loaded
  std::vector<bool> m_IsAssetTextureTried;
  std::vector<SDL_Vertex> m_Scratch;

  std::unordered_map<std::uint32_t, SDL_Surface*> m_SourceSurfaces;  // by TextureId, software only
  struct ScaledEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, ScaledEntry> m_Scaled;  // by ScaledKey
  std::unordered_set<std::uint64_t> m_SeenLastFrame;
  std::unordered_set<std::uint64_t> m_SeenThisFrame;
  std::uint64_t m_Frame = 0;
};

}  // namespace engine
