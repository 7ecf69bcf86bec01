/*
 * A renderer without pixels: it counts the frames and quads it is given, resolves sprites without
 * loading files, and refuses screenshots with a warning.
 */
#include "engine/render/RenderDevice.h"

#include "engine/log/Log.h"

namespace engine {

SpriteFrame HeadlessRenderDevice::Resolve(const Sprite& sprite) {
  // Shifted by one because id 0 means no texture: sprite texture 0 becomes id 1.
  return {static_cast<TextureId>(sprite.texture + 1), {0, 0, 1, 1}, {sprite.width, sprite.height}};
}

void HeadlessRenderDevice::Present(const DrawList& list, const Color& /*clearColor*/) {
  ++m_PresentedFrames;
  m_LastQuadCount = list.QuadCount();
}

bool HeadlessRenderDevice::SaveScreenshot(const DrawList& /*list*/, const Color& /*clearColor*/,
                                          const std::string& file) {
  Log::Warning("Screenshot not written (the headless renderer keeps no pixels): " + file);
  return false;
}

}  // namespace engine
