/*
 * Hands out ids for SDL textures and looks up each texture and its size by id, where an id is the
 * entry's position plus one and 0 means no texture.
 */
#pragma once
// The SDL textures of one renderer, by TextureId. Owns them and frees them with the table.

#include <SDL.h>

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class SdlTextureTable {
public:
  SdlTextureTable() = default;
  // Must run while the renderer is alive, since SDL_DestroyRenderer frees the renderer's textures
  // itself.
  ~SdlTextureTable() {
    for (const Entry& e : m_Entries) SDL_DestroyTexture(e.texture);
  }
  SdlTextureTable(const SdlTextureTable&) = delete;
  SdlTextureTable& operator=(const SdlTextureTable&) = delete;

  TextureId Add(SDL_Texture* texture, int width, int height) {
    m_Entries.push_back({texture, width, height});
    // The size after the push is the id: the first texture gets 1.
    return static_cast<TextureId>(m_Entries.size());
  }
  SDL_Texture* Get(TextureId id) const {
    const auto index = static_cast<std::size_t>(id);
    return index == 0 || index > m_Entries.size() ? nullptr : m_Entries[index - 1].texture;
  }
  Vector2 Size(TextureId id) const {
    const auto index = static_cast<std::size_t>(id);
    if (index == 0 || index > m_Entries.size()) return {};
    const Entry& e = m_Entries[index - 1];
    return {static_cast<float>(e.width), static_cast<float>(e.height)};
  }

private:
  struct Entry {
    SDL_Texture* texture;
    int width;
    int height;
  };
  std::vector<Entry> m_Entries;
};

}  // namespace engine
