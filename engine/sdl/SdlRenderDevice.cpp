/*
 * Draws the UI's triangle lists through an SDL renderer, in a window or offscreen. Sprites get
 * their textures on first use through Resolve, and Draw turns each list into SDL calls batch by
 * batch for both Present and SaveScreenshot. A hardware renderer gets the triangles as they are;
 * the software renderer gets upright rectangles as blits, with ready-made scaled and tinted copies
 * for sizes that persist over frames. If setup fails, the renderer stays null and the drawing
 * calls do nothing or report failure.
 */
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
constexpr std::size_t kMaxScaledCopies = 512;  // a few megabytes at UI sizes

// Coverage of a pixel by a shape, for placeholder sprites: 1 inside, 0 outside, soft at the
// edge so that rounded corners and circles are not jagged.
float Coverage(PlaceholderShape shape, float x, float y, float w, float h) {
  if (shape == PlaceholderShape::Rectangle) return 1.0f;
  // A circle uses half the shorter side, so a shape that is not square becomes a capsule; other
  // shapes get corners of a fifth of that side.
  const float radius =
      shape == PlaceholderShape::Circle ? std::min(w, h) * 0.5f : std::min(w, h) * 0.2f;
  // The nearest point of the rectangle inset by the radius; only near corners is it off in both
  // directions. In a 100 x 40 rounded shape the radius is 8, so the pixel centre (0.5, 0.5)
  // measures from (8, 8), is 10.6 away and gets 0.
  const float cx = std::clamp(x, radius, w - radius);
  const float cy = std::clamp(y, radius, h - radius);
  const float distance = std::hypot(x - cx, y - cy);
  // The half pixel centres the soft edge on the outline: a point exactly on it gets 0.5.
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

// The caller owns the returned surface. Sizes below 1 are raised to 1 so that there is a picture
// to make.
SDL_Surface* DrawPlaceholder(const TextureSource& source) {
  const int w = std::max(source.width, 1);
  const int h = std::max(source.height, 1);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const Color32 color = Color32::From(source.color);
  for (int y = 0; y < h; ++y) {
    // Rows are reached through the pitch, since a surface may pad its rows beyond the width.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const float coverage =
          Coverage(source.shape, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                   static_cast<float>(w), static_cast<float>(h));
      // Only alpha carries the coverage; the colour stays at full strength, as SDL's normal blend
      // mode multiplies it by alpha itself.
      const auto alpha = static_cast<Uint32>(std::lround(coverage * color.a));
      row[x] = (alpha << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    }
  }
  return surface;
}

}  // namespace

// Sets up video, window, renderer, images and fonts in that order, since each needs the one
// before. Each early return leaves the later members null, which the other methods and the
// destructor check for.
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
      // The smaller ratio wins and the size never exceeds the reference. A usable area of 1920 x
      // 1000 gives 900 / 1280 = 0.703, so the window is 506 x 900.
      scale = std::min({1.0f, static_cast<float>(usable.h) * 0.9f / kReferenceHeight,
                        static_cast<float>(usable.w) * 0.9f / kReferenceWidth});
    }
    width = static_cast<int>(std::lround(kReferenceWidth * scale));
    height = static_cast<int>(std::lround(kReferenceHeight * scale));
  }
  m_Window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_ALLOW_HIGHDPI | (isOffscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE));
  if (!m_Window) {
    Log::Error(std::string("SDL window could not open: ") + SDL_GetError());
    return;
  }
  Uint32 flags =
      (options.isSoftware || isOffscreen) ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.isVsync && !isOffscreen) flags |= SDL_RENDERER_PRESENTVSYNC;
  m_Renderer = SDL_CreateRenderer(m_Window, -1, flags);
  // When the wanted renderer is not available, the software one is tried before giving up.
  if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_Renderer) {
    Log::Error(std::string("SDL renderer could not start: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  // Asked of the renderer itself, because either call above may have given a software one. The
  // answer decides whether source surfaces are kept and how batches are drawn.
  m_IsSoftware =
      SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
  m_IsImageReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  m_Fonts = std::make_unique<SdlFonts>(m_Renderer, *m_Textures);
}

// The order is deliberate: textures are destroyed while their renderer exists, and the fonts go
// before the texture table they refer to. Left to the members' own destructors, both would outlive
// the renderer.
SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [key, entry] : m_Scaled) SDL_DestroyTexture(entry.texture);
  for (auto& [id, surface] : m_SourceSurfaces) SDL_FreeSurface(surface);
  m_Fonts.reset();
  m_Textures.reset();  // textures go before their renderer
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  if (m_Window) SDL_DestroyWindow(m_Window);
  if (m_IsImageReady) IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

FontProvider& SdlRenderDevice::Fonts() {
  // Before the fonts exist, or when setup failed, text is still measured by m_NoFonts.
  if (m_Fonts) return *m_Fonts;
  return m_NoFonts;
}

Vector2 SdlRenderDevice::ScreenSize() const {
  int w = 0, h = 0;
  // The output size is in real pixels and can be larger than the window size on a high-density
  // display. Without a renderer the result is 0 x 0.
  if (m_Renderer) SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 SdlRenderDevice::WindowToPixels(Vector2 p) const {
  int ww = 1, wh = 1;
  if (m_Window) SDL_GetWindowSize(m_Window, &ww, &wh);
  const Vector2 pixels = ScreenSize();
  // A 360 x 640 window with 720 x 1280 pixels maps (100, 50) to (200, 100). The minimum of 1
  // avoids dividing by zero.
  return {p.x * pixels.x / static_cast<float>(std::max(ww, 1)),
          p.y * pixels.y / static_cast<float>(std::max(wh, 1))};
}

// Makes a texture from a file, or from a drawn placeholder when the source names no file, and
// registers it in the table. Returns None on failure.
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
  if (!texture) {
    SDL_FreeSurface(surface);
    return TextureId::None;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const TextureId id = m_Textures->Add(texture, w, h);
  // From here the surface has one owner: the map for the software renderer, whose ScaledCopy reads
  // the pixels again, or nobody, in which case it is freed.
  if (m_IsSoftware) {
    m_SourceSurfaces.emplace(static_cast<std::uint32_t>(id), surface);  // kept for scaled copies
  } else {
    SDL_FreeSurface(surface);
  }
  return id;
}

SpriteFrame SdlRenderDevice::Resolve(const Sprite& sprite) {
  // Placeholder art added to the assets after the device was made (a scene's atlas draws its
  // pictures on first use) gets its texture like the rest.
  if (sprite.texture >= m_AssetTextures.size() && sprite.texture < m_Assets.Textures().size()) {
    // Growing keeps the entries already loaded; the new ones start as not tried.
    m_AssetTextures.resize(m_Assets.Textures().size(), TextureId::None);
    m_IsAssetTextureTried.resize(m_Assets.Textures().size(), false);
  }
  if (!m_Renderer || sprite.texture >= m_AssetTextures.size()) return {};
  if (!m_IsAssetTextureTried[sprite.texture]) {
    // Marked before loading, so a texture that fails stays None and is not loaded again every
    // frame.
    m_IsAssetTextureTried[sprite.texture] = true;
    m_AssetTextures[sprite.texture] = LoadTexture(m_Assets.Textures()[sprite.texture]);
  }
  const TextureId id = m_AssetTextures[sprite.texture];
  const Vector2 size = m_Textures->Size(id);
  // A region without width means the whole texture. A texture of unknown size also lands here,
  // which avoids dividing by zero below.
  if (sprite.region.width <= 0.0f || size.x <= 0.0f || size.y <= 0.0f)
    return {id, {0, 0, 1, 1}, size};
  // Pixels become fractions of the texture: a 32 x 32 region at (64, 32) in a 256 x 128 texture
  // gives uv (0.25, 0.25) with size (0.125, 0.25).
  return {id,
          {sprite.region.x / size.x, sprite.region.y / size.y, sprite.region.width / size.x,
           sprite.region.height / size.y},
          sprite.region.Size()};
}

// Clears the target and draws the whole list into it, without showing it. Batches are drawn in
// list order, so later ones lie on top.
void SdlRenderDevice::Draw(const DrawList& list, const Color& clearColor) {
  if (!m_Renderer) return;
  const Color32 clear = Color32::From(clearColor);
  SDL_SetRenderDrawColor(m_Renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(m_Renderer);
  const auto& vertices = list.Vertices();
  // The converted vertices live in a member, so its memory is reused from frame to frame.
  m_Scratch.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const UiVertex& v = vertices[i];
    m_Scratch[i] = {{v.position.x, v.position.y},
                    {v.color.r, v.color.g, v.color.b, v.color.a},
                    {v.uv.x, v.uv.y}};
  }
  const auto& indices = list.Indices();
  // Starts out disabled, which matches the renderer: the end of this method removes the clip
  // rectangle. The renderer is therefore told only when the clip changes.
  ClipRect clip;
  for (const DrawBatch& batch : list.Batches()) {
    if (!(batch.clip == clip)) {
      clip = batch.clip;
      const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
      SDL_RenderSetClipRect(m_Renderer, clip.isEnabled ? &rect : nullptr);
    }
    DrawBatchOf(batch, indices);
  }
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  // Runs once per Draw, so a screenshot counts as a frame for the scaled copies as well.
  EndFrameCaches();
}

namespace {

// An upright, unmirrored rectangle of one colour whose texture region is upright too: what
// most UI quads are (panels, icons, glyphs).
bool IsPlainRectangle(const SDL_Vertex* q) {
  const auto same = [](const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  // Relies on the corner order of AddQuad: lower-left, upper-left, upper-right, lower-right, with
  // y down. The comparisons are exact, so a slight rotation already fails. The strict ones reject
  // mirrored and empty quads, and also a quad whose uv range is empty, even when it has no
  // texture.
  return q[0].position.x == q[1].position.x && q[2].position.x == q[3].position.x &&
         q[1].position.y == q[2].position.y && q[0].position.y == q[3].position.y &&
         q[1].position.x < q[2].position.x && q[1].position.y < q[0].position.y &&
         q[0].tex_coord.x == q[1].tex_coord.x && q[2].tex_coord.x == q[3].tex_coord.x &&
         q[1].tex_coord.y == q[2].tex_coord.y && q[0].tex_coord.y == q[3].tex_coord.y &&
         q[1].tex_coord.x < q[2].tex_coord.x && q[1].tex_coord.y < q[0].tex_coord.y &&
         same(q[0].color, q[1].color) && same(q[0].color, q[2].color) &&
         same(q[0].color, q[3].color);
}

}  // namespace

// Draws one batch from the vertices that Draw has put in m_Scratch, so it must be called after
// they are converted.
void SdlRenderDevice::DrawBatchOf(const DrawBatch& batch, const std::vector<int>& indices) {
  SDL_Texture* texture = m_Textures->Get(batch.texture);
  const auto geometry = [&](std::uint32_t first, std::uint32_t end) {
    if (end <= first) return;
    if (texture) {
      // The blits below leave their tint on the texture, and SDL would multiply it into the vertex
      // colours, so it is reset before each geometry call.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(m_Renderer, texture, m_Scratch.data(), static_cast<int>(m_Scratch.size()),
                       indices.data() + first, static_cast<int>(end - first));
  };
  const std::uint32_t end = batch.firstIndex + batch.indexCount;
  if (!m_IsSoftware) {
    geometry(batch.firstIndex, end);
    return;
  }
  // The software renderer maps every triangle pixel by pixel; upright rectangles go through
  // its blitters instead, which are several times faster. Runs of other quads stay geometry.
  const Vector2 size = m_Textures->Size(batch.texture);
  // `run` is the first index not drawn yet. Pending quads are flushed before each blit to keep the
  // drawing order: with bent, plain, bent, the plain one at index 6 first draws 0 to 6, then
  // itself, and the last line draws 12 to 18.
  std::uint32_t run = batch.firstIndex;
  for (std::uint32_t i = batch.firstIndex; i + 6 <= end; i += 6) {
    // Each quad has six indices, the first being its lower-left corner, and its four vertices are
    // consecutive, so one pointer reaches all of them.
    const SDL_Vertex* q = &m_Scratch[static_cast<std::size_t>(indices[i])];
    if (!IsPlainRectangle(q)) continue;
    geometry(run, i);
    run = i + 6;
    const SDL_FRect dst{q[1].position.x, q[1].position.y, q[2].position.x - q[1].position.x,
                        q[0].position.y - q[1].position.y};
    const SDL_Color& c = q[0].color;
    if (!texture) {
      SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(m_Renderer, &dst);
      continue;
    }
    // Turns the uv fractions back into texture pixels. Rounding removes small float errors:
    // 63.9999 becomes 64, where a plain cast would give 63.
    const SDL_Rect src{
        static_cast<int>(std::lround(q[1].tex_coord.x * size.x)),
        static_cast<int>(std::lround(q[1].tex_coord.y * size.y)),
        static_cast<int>(std::lround((q[2].tex_coord.x - q[1].tex_coord.x) * size.x)),
        static_cast<int>(std::lround((q[0].tex_coord.y - q[1].tex_coord.y) * size.y))};
    const int w = static_cast<int>(std::lround(dst.w));
    const int h = static_cast<int>(std::lround(dst.h));
    // Only a size change needs a copy; glyphs and icons drawn at their own size are blitted
    // directly.
    if ((w != src.w || h != src.h) && w > 0 && h > 0) {
      if (SDL_Texture* scaled = ScaledCopy(batch.texture, src, w, h, c)) {
        // The copy has the tint baked in: drawn without modulation, the fastest blend.
        SDL_SetTextureAlphaMod(scaled, 255);
        SDL_RenderCopyF(m_Renderer, scaled, nullptr, &dst);
        continue;
      }
    }
    // The direct way: the tint is applied by the renderer while it draws, scaling if needed. It
    // also serves whenever ScaledCopy returns null.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(m_Renderer, texture, &src, &dst);
  }
  geometry(run, end);
}

// Returns a texture holding the region already scaled and tinted, or null when the caller should
// draw from the original. The cache owns the texture, so the caller must not destroy it.
SDL_Texture* SdlRenderDevice::ScaledCopy(TextureId texture, const SDL_Rect& source, int width,
                                         int height, const SDL_Color& tint) {
  const auto surface = m_SourceSurfaces.find(static_cast<std::uint32_t>(texture));
  // Only textures made by LoadTexture have a surface here; glyph atlas pages have none and are
  // drawn directly.
  if (surface == m_SourceSurfaces.end() || width > 4096 || height > 4096) return nullptr;
  // Texture, region and size in one key (regions and sizes of UI textures fit 12 bits each).
  const auto bits = [](int v, int shift) { return static_cast<std::uint64_t>(v & 0xFFF) << shift; };
  // The tint is part of the key because it is baked into the pixels: the same icon in two colours
  // needs two copies. Source size and tint are multiplied by large constants to spread them over
  // the 64 bits before they are mixed in.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(texture) << 48 | bits(source.x, 36) | bits(source.y, 24) |
       bits(width, 12) | bits(height, 0)) ^
      (static_cast<std::uint64_t>(source.w) * 0x9E3779B97F4A7C15ULL) ^
      (static_cast<std::uint64_t>(source.h) * 0xC2B2AE3D27D4EB4FULL) ^
      (static_cast<std::uint64_t>(tint.r | tint.g << 8 | tint.b << 16 | tint.a << 24) *
       0x165667B19E3779F9ULL);
  // Noted before the lookup, so that a request refused below still counts as seen in the next
  // frame.
  m_SeenThisFrame.insert(key);
  if (const auto it = m_Scaled.find(key); it != m_Scaled.end()) {
    // Renews the entry, so a copy in steady use is not removed by EndFrameCaches.
    it->second.lastFrame = m_Frame;
    return it->second.texture;
  }
  // A copy is made only when the same key was also asked for in the last frame. A picture that
  // changes size or colour every frame would otherwise fill the cache with copies used once. When
  // the cache is full, new sizes are drawn directly until old ones go.
  if (!m_SeenLastFrame.contains(key) || m_Scaled.size() >= kMaxScaledCopies) return nullptr;
  SDL_Surface* scaled =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!scaled) return nullptr;
  // Copy the pixels as they are, times the tint.
  SDL_Surface* original = surface->second;
  // Without blending, alpha is written as it is; blending onto the empty surface would weaken the
  // colours at soft edges.
  SDL_SetSurfaceBlendMode(original, SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(original, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(original, tint.a);
  SDL_Rect from = source;
  SDL_BlitScaled(original, &from, scaled, nullptr);
  // The surface is shared by later copies, so the tint is taken off again.
  SDL_SetSurfaceColorMod(original, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(original, 255);
  SDL_Texture* made = SDL_CreateTextureFromSurface(m_Renderer, scaled);
  SDL_FreeSurface(scaled);
  if (!made) return nullptr;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  m_Scaled.emplace(key, ScaledEntry{made, m_Frame});
  return made;
}

void SdlRenderDevice::EndFrameCaches() {
  // This frame's requests become the last frame's, and the old set is emptied for reuse.
  m_SeenLastFrame.swap(m_SeenThisFrame);
  m_SeenThisFrame.clear();
  ++m_Frame;
  // Sizes not drawn for two seconds (at 60 fps) go.
  for (auto it = m_Scaled.begin(); it != m_Scaled.end();) {
    // An entry last used in frame 100 is kept while the counter is at 220 and destroyed when it
    // reaches 221.
    if (m_Frame - it->second.lastFrame > 120) {
      SDL_DestroyTexture(it->second.texture);
      // Erasing returns the next entry, so the loop steps forward only in the other branch.
      it = m_Scaled.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderDevice::Present(const DrawList& list, const Color& clearColor) {
  if (!m_Renderer) return;
  Draw(list, clearColor);
  SDL_RenderPresent(m_Renderer);
}

bool SdlRenderDevice::SaveScreenshot(const DrawList& list, const Color& clearColor,
                                     const std::string& file) {
  if (!m_Renderer) {
    Log::Warning("Screenshot not written (no renderer): " + file);
    return false;
  }
  // Read back without presenting, because the contents of the back buffer are not defined after a
  // present.
  Draw(list, clearColor);
  const Vector2 size = ScreenSize();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
  // The steps run left to right and stop at the first failure, so no pixels are read into a null
  // surface and no file is written from a failed read.
  bool isWritten = surface &&
                   SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        surface->pixels, surface->pitch) == 0 &&
                   IMG_SavePNG(surface, file.c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!isWritten) Log::Warning("Screenshot not written: " + file + ": " + SDL_GetError());
  return isWritten;
}

}  // namespace engine
