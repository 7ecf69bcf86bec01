#pragma once
// The renderer behind the UI: where its glyphs and textures come from and where each frame's
// draw list goes. One device per running engine: the headless one (fixed glyph metrics, frames
// counted, nothing drawn) or the SDL one (a window or an offscreen target).

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"

namespace engine {

class Assets;

struct SpriteFrame {
  TextureId texture = TextureId::None;
  Rect uv{0, 0, 1, 1};  // 0..1, v down
  Vector2 pixelSize;    // the region's size in texture pixels (0 when unknown)
};

class RenderDevice {
public:
  virtual ~RenderDevice() = default;

  virtual FontProvider& Fonts() = 0;
  // The texture and region of a sprite; loads its texture on first use.
  virtual SpriteFrame Resolve(const Sprite& sprite) = 0;
  // The drawable size in pixels.
  virtual Vector2 ScreenSize() const = 0;
  // Whether Present shows the list it is given. When it does not (the headless device), a
  // frame builds no draw list unless a screenshot is due in it.
  virtual bool DrawsFrames() const = 0;
  virtual void Present(const DrawList& list, const Color& clearColor) = 0;
  // Draws `list` without showing it and writes the pixels as a PNG; false (with a log line)
  // when it cannot.
  virtual bool SaveScreenshot(const DrawList& list, const Color& clearColor,
                              const std::string& file) = 0;
};

// Draws nothing: the default in tests. Its frames get an empty draw list unless the presentation
// is told to keep building it (Presentation::KeepBuildingDrawList). Glyphs come from
// FixedFontProvider, so layout is the same on every machine; the screen size is whatever the test
// sets.
class HeadlessRenderDevice final : public RenderDevice {
public:
  explicit HeadlessRenderDevice(Vector2 screenSize = {720, 1280}) : m_ScreenSize(screenSize) {}

  FontProvider& Fonts() override { return m_Fonts; }
  SpriteFrame Resolve(const Sprite& sprite) override;
  Vector2 ScreenSize() const override { return m_ScreenSize; }
  void SetScreenSize(Vector2 size) { m_ScreenSize = size; }
  bool DrawsFrames() const override { return false; }
  void Present(const DrawList& list, const Color& clearColor) override;
  bool SaveScreenshot(const DrawList& list, const Color& clearColor,
                      const std::string& file) override;

  int PresentedFrames() const { return m_PresentedFrames; }
  std::size_t LastQuadCount() const { return m_LastQuadCount; }

private:
  FixedFontProvider m_Fonts;
  Vector2 m_ScreenSize;
  int m_PresentedFrames = 0;
  std::size_t m_LastQuadCount = 0;
};

}  // namespace engine
