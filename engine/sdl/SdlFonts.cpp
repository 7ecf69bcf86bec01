/*
 * Turns characters into textured boxes. The constructor starts SDL_ttf and looks up one font file;
 * sized and styled fonts are opened from it when first needed. A glyph seen for the first time is
 * measured, rasterised and copied into a free place on an atlas page, and the finished result is
 * cached, so later calls are one lookup. When no font opens, the fixed metrics answer instead and
 * layout still works. The renderer and texture table must outlive this object.
 */
#include "engine/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/sdl/SdlTextureTable.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // keeps neighbouring glyphs from bleeding into each other

// Packs the three parts side by side: style in the low 4 bits, size in the next 12, the code point
// above. Sizes must stay below 4096 to keep out of the code point. 'A' (0x41) at size 20 in bold
// gives 0x410141.
std::uint64_t GlyphKey(char32_t c, int size, int style) {
  return (static_cast<std::uint64_t>(c) << 16) | (static_cast<std::uint64_t>(size) << 4) |
         static_cast<std::uint64_t>(style);
}

}  // namespace

std::string SdlFonts::FindJapaneseFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string file;
  // A proportional face reads better for English; any face with Japanese glyphs will do.
  for (const char* query : {"IPAPGothic:lang=ja", ":lang=ja"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    // Fontconfig expects both substitutions before a match: first the configured rules, then
    // defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
    // FcFontMatch returns the nearest font even when it lacks the language, so the language set of
    // the match is checked before its path is accepted.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual) {
      // The path belongs to the match, so it is copied before the match is destroyed below.
      file = reinterpret_cast<const char*>(path);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!file.empty()) break;
  }
  FcConfigDestroy(config);
  return file;
}

SdlFonts::SdlFonts(SDL_Renderer* renderer, SdlTextureTable& textures)
    : m_Renderer(renderer), m_Textures(textures) {
  m_IsTtfReady = TTF_Init() == 0;
  if (!m_IsTtfReady) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    // The font file stays empty here, so FontFor gives null for every size and the fallback
    // metrics are used.
    return;
  }
  m_FontFile = FindJapaneseFont();
  if (m_FontFile.empty())
    Log::Error("No font with Japanese glyphs found through fontconfig; labels draw no text");
}

SdlFonts::~SdlFonts() {
  for (auto& [key, font] : m_Fonts) TTF_CloseFont(font);
  if (m_IsTtfReady) TTF_Quit();
}

TTF_Font* SdlFonts::FontFor(int pixelSize, int style) {
  const int key = (pixelSize << 4) | style;
  if (const auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
  TTF_Font* font = m_FontFile.empty() ? nullptr : TTF_OpenFont(m_FontFile.c_str(), pixelSize);
  if (font) TTF_SetFontStyle(font, style);
  // A failed open is stored as null too, so it is not tried again for each glyph.
  m_Fonts.emplace(key, font);
  return font;
}

// Fills pages in rows: pictures go left to right on a shelf, and a full shelf is followed by one
// below its tallest picture. Only the newest page is considered; when it has no room a new one is
// made.
bool SdlFonts::Allocate(int w, int h, std::size_t& page, SDL_Rect& place) {
  if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
  if (!m_Pages.empty()) {
    Page& last = m_Pages.back();
    // With shelfX at 1010, a picture 20 wide needs 1031 of 1024 and moves to the next shelf.
    if (last.shelfX + w + kPadding > kPageSize) {  // next shelf
      last.shelfY += last.shelfHeight + kPadding;
      last.shelfX = 0;
      last.shelfHeight = 0;
    }
    if (last.shelfY + h + kPadding <= kPageSize) {
      place = {last.shelfX, last.shelfY, w, h};
      last.shelfX += w + kPadding;
      last.shelfHeight = std::max(last.shelfHeight, h);
      page = m_Pages.size() - 1;
      return true;
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The new page starts with this picture already placed at its top left corner. The texture is
  // registered in the table, which gives the id that draw lists use.
  m_Pages.push_back({m_Textures.Add(texture, kPageSize, kPageSize), texture, w + kPadding, 0, h});
  place = {0, 0, w, h};
  page = m_Pages.size() - 1;
  return true;
}

GlyphInfo SdlFonts::Glyph(char32_t character, int pixelSize, bool bold, bool italic) {
  const int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  const std::uint64_t key = GlyphKey(character, pixelSize, style);
  if (const auto it = m_Glyphs.find(key); it != m_Glyphs.end()) return it->second;

  TTF_Font* font = FontFor(pixelSize, style);
  // Not cached, unlike the results below; the fallback costs only a few multiplications.
  if (!font) return m_Fallback.Glyph(character, pixelSize, bold, italic);
  GlyphInfo glyph;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(character), &minX, &maxX, &minY, &maxY,
                         &advance) != 0) {
    glyph = m_Fallback.Glyph(character, pixelSize, bold, italic);
    // The font cannot measure this character, so it takes up the fallback's width but draws
    // nothing.
    glyph.isVisible = false;
  } else {
    glyph.advance = static_cast<float>(advance);
    glyph.isVisible = character > U' ' && character != 0x3000 && maxX > minX;
  }
  if (glyph.isVisible) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character),
                                                      SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    std::size_t page = 0;
    SDL_Rect place{};
    if (surface && Allocate(surface->w, surface->h, page, place)) {
      SDL_UpdateTexture(m_Pages[page].sdl, &place, surface->pixels, surface->pitch);
      const float ascent = static_cast<float>(TTF_FontAscent(font));
      // The surface covers the font's full height, so its top sits at the ascent: with ascent 18
      // and height 24 the box runs from -6 to 18 around the baseline.
      glyph.box = {0.0f, ascent - static_cast<float>(surface->h), static_cast<float>(surface->w),
                   static_cast<float>(surface->h)};
      glyph.texture = m_Pages[page].texture;
      constexpr float inv = 1.0f / kPageSize;
      glyph.uv = {static_cast<float>(place.x) * inv, static_cast<float>(place.y) * inv,
                  static_cast<float>(place.w) * inv, static_cast<float>(place.h) * inv};
    } else {
      // No picture or no room: the advance is kept, so the text around the gap does not shift.
      glyph.isVisible = false;
    }
    SDL_FreeSurface(surface);
    SDL_FreeSurface(rendered);
  }
  m_Glyphs.emplace(key, glyph);
  return glyph;
}

LineMetrics SdlFonts::Line(int pixelSize) {
  TTF_Font* font = FontFor(pixelSize, TTF_STYLE_NORMAL);
  if (!font) return m_Fallback.Line(pixelSize);
  // SDL_ttf reports the descent as a negative number, while LineMetrics wants it positive.
  return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
          static_cast<float>(TTF_FontLineSkip(font))};
}

}  // namespace engine
