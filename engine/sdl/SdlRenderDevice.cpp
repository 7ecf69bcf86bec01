#include "engine/sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float kReferenceWidth = 720.0f;
constexpr float kReferenceHeight = 1280.0f;

// Coverage of a pixel by a shape, for placeholder sprites: 1 inside, 0 outside, soft at the
// edge so that rounded corners and circles are not jagged.
float Coverage(PlaceholderShape shape, float x, float y, float w, float h) {
  if (shape == PlaceholderShape::Rectangle) return 1.0f;
  const float radius = shape == PlaceholderShape::Circle ? std::min(w, h) * 0.5f : std::min(w, h) * 0.2f;
  const float cx = std::clamp(x, radius, w - radius);
  const float cy = std::clamp(y, radius, h - radius);
  const float distance = std::hypot(x - cx, y - cy);
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

SDL_Surface* DrawPlaceholder(const TextureSource& source) {
  const int w = std::max(source.width, 1);
  const int h = std::max(source.height, 1);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const Color32 color = Color32::From(source.color);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const float coverage = Coverage(source.shape, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                      static_cast<float>(w), static_cast<float>(h));
      const auto alpha = static_cast<Uint32>(std::lround(coverage * color.a));
      row[x] = (alpha << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    }
  }
  return surface;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(const Assets& assets, const SdlWindowOptions& options)
    : m_Assets(assets),
      m_Textures(std::make_unique<SdlTextureTable>()),
      m_AssetTextures(assets.Textures().size(), TextureId::None),
      m_IsAssetTextureTried(assets.Textures().size(), false) {
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (wanted && std::strcmp(wanted, "offscreen") == 0) {
    // Offscreen we draw with the software renderer only. Without this SDL loads the system's
    // EGL anyway, which costs start-up time and keeps allocations past exit (a leak report in
    // the sanitised build). A path the user set is kept.
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
    return;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool isOffscreen = driver && std::strcmp(driver, "offscreen") == 0;
  int width = options.width;
  int height = options.height;
  if (width <= 0 || height <= 0) {
    // Portrait at the reference aspect, as large as 90 % of the display's height allows.
    // Offscreen: the reference itself.
    float scale = 1.0f;
    SDL_Rect usable{};
    if (!isOffscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = std::min({1.0f, static_cast<float>(usable.h) * 0.9f / kReferenceHeight,
                        static_cast<float>(usable.w) * 0.9f / kReferenceWidth});
    }
    width = static_cast<int>(std::lround(kReferenceWidth * scale));
    height = static_cast<int>(std::lround(kReferenceHeight * scale));
  }
  m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_ALLOW_HIGHDPI | (isOffscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE));
  if (!m_Window) {
    Log::Error(std::string("SDL window could not open: ") + SDL_GetError());
    return;
  }
  Uint32 flags = (options.isSoftware || isOffscreen) ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.isVsync && !isOffscreen) flags |= SDL_RENDERER_PRESENTVSYNC;
  m_Renderer = SDL_CreateRenderer(m_Window, -1, flags);
  if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_Renderer) {
    Log::Error(std::string("SDL renderer could not start: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
  m_IsImageReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  m_Fonts = std::make_unique<SdlFonts>(m_Renderer, *m_Textures);
}

SdlRenderDevice::~SdlRenderDevice() {
  m_Fonts.reset();
  m_Textures.reset();  // textures go before their renderer
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  if (m_Window) SDL_DestroyWindow(m_Window);
  if (m_IsImageReady) IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

FontProvider& SdlRenderDevice::Fonts() {
  if (m_Fonts) return *m_Fonts;
  return m_NoFonts;
}

Vector2 SdlRenderDevice::ScreenSize() const {
  int w = 0, h = 0;
  if (m_Renderer) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlRenderDevice::WindowToPixels(Vector2 p) const {
  int ww = 1, wh = 1;
  if (m_Window) SDL_GetWindowSize(m_Window, &ww, &wh);
  const Vector2 pixels = ScreenSize();
  return {p.x * pixels.x / static_cast<float>(std::max(ww, 1)), p.y * pixels.y / static_cast<float>(std::max(wh, 1))};
}

TextureId SdlRenderDevice::LoadTexture(const TextureSource& source) {
  SDL_Surface* surface = nullptr;
  if (source.file.empty()) {
    surface = DrawPlaceholder(source);
  } else if (m_IsImageReady) {
    surface = IMG_Load(source.file.c_str());
  }
  if (!surface) {
    Log::Warning("Texture could not be loaded: \"" + source.name + "\"");
    return TextureId::None;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  const int w = surface->w;
  const int h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return TextureId::None;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return m_Textures->Add(texture, w, h);
}

SpriteFrame SdlRenderDevice::Resolve(const Sprite& sprite) {
  if (!m_Renderer || sprite.texture >= m_AssetTextures.size()) return {};
  if (!m_IsAssetTextureTried[sprite.texture]) {
    m_IsAssetTextureTried[sprite.texture] = true;
    m_AssetTextures[sprite.texture] = LoadTexture(m_Assets.Textures()[sprite.texture]);
  }
  const TextureId id = m_AssetTextures[sprite.texture];
  const Vector2 size = m_Textures->Size(id);
  if (sprite.region.width <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return {id, {0, 0, 1, 1}, size};
  return {id,
          {sprite.region.x / size.x, sprite.region.y / size.y, sprite.region.width / size.x, sprite.region.height / size.y},
          sprite.region.Size()};
}

void SdlRenderDevice::Draw(const DrawList& list, const Color& clearColor) {
  if (!m_Renderer) return;
  const Color32 clear = Color32::From(clearColor);
  SDL_SetRenderDrawColor(m_Renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(m_Renderer);
  const auto& vertices = list.Vertices();
  m_Scratch.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const UiVertex& v = vertices[i];
    m_Scratch[i] = {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
  }
  const auto& indices = list.Indices();
  ClipRect clip;
  for (const DrawBatch& batch : list.Batches()) {
    if (!(batch.clip == clip)) {
      clip = batch.clip;
      const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
      SDL_RenderSetClipRect(m_Renderer, clip.isEnabled ? &rect : nullptr);
    }
    SDL_RenderGeometry(m_Renderer, m_Textures->Get(batch.texture), m_Scratch.data(),
                       static_cast<int>(m_Scratch.size()), indices.data() + batch.firstIndex,
                       static_cast<int>(batch.indexCount));
  }
  SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlRenderDevice::Present(const DrawList& list, const Color& clearColor) {
  if (!m_Renderer) return;
  Draw(list, clearColor);
  SDL_RenderPresent(m_Renderer);
}

bool SdlRenderDevice::SaveScreenshot(const DrawList& list, const Color& clearColor, const std::string& file) {
  if (!m_Renderer) {
    Log::Warning("Screenshot not written (no renderer): " + file);
    return false;
  }
  Draw(list, clearColor);
  const Vector2 size = ScreenSize();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  bool isWritten = surface &&
                   SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
                   IMG_SavePNG(surface, file.c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!isWritten) Log::Warning("Screenshot not written: " + file + ": " + SDL_GetError());
  return isWritten;
}

}  // namespace engine
