#pragma once
// Glyphs through SDL2_ttf from a font with Japanese glyphs, found through fontconfig. Each glyph
// is rasterised once per size and style into a shared atlas texture (white, so vertex colours
// tint it), and its box is the font's full cell: pen to advance, descent to ascent.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

class SdlTextureTable;

class SdlFonts final : public FontProvider {
public:
  SdlFonts(SDL_Renderer* renderer, SdlTextureTable& textures);
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The file fontconfig picks for Japanese text; empty when it finds none.
  static std::string FindJapaneseFont();

  bool HasFont() const { return !m_FontFile.empty(); }
  GlyphInfo Glyph(char32_t character, int pixelSize, bool bold, bool italic) override;
  LineMetrics Line(int pixelSize) override;

private:
  struct Page {
    TextureId texture;
    SDL_Texture* sdl = nullptr;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  TTF_Font* FontFor(int pixelSize, int style);
  // Finds room for a w x h picture; returns the page index and the place, or false when full.
  bool Allocate(int w, int h, std::size_t& page, SDL_Rect& place);

  SDL_Renderer* m_Renderer;
  SdlTextureTable& m_Textures;
  std::string m_FontFile;
  bool m_IsTtfReady = false;
  std::unordered_map<int, TTF_Font*> m_Fonts;             // key: size << 4 | style
  std::unordered_map<std::uint64_t, GlyphInfo> m_Glyphs;  // key: code point, size, style
  std::vector<Page> m_Pages;
  FixedFontProvider m_Fallback;  // when no font could be opened: boxes without pictures
};

}  // namespace engine
