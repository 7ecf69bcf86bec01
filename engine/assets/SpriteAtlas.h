#pragma once
// A sprite atlas: a named set of sprites with a lookup of one sprite by name. A scene fills it
// with the sprites it packs, or gives it a source that finds the sprite of a name on demand
// (placeholder art drawn for names of a known pattern). A name it does not hold gives none.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
  using Source = std::function<SpritePtr(std::string_view name)>;

  explicit SpriteAtlas(std::string name = {}, Source source = {})
      : m_Name(std::move(name)), m_Source(std::move(source)) {}

  const std::string& Name() const { return m_Name; }
  void Add(SpritePtr sprite) {
    if (sprite) m_Sprites[sprite->name] = std::move(sprite);
  }

  // The sprite of that name, or none.
  SpritePtr GetSprite(std::string_view name) const {
    ++m_LookupCount;
    if (auto found = m_Sprites.find(name); found != m_Sprites.end()) return found->second;
    return m_Source ? m_Source(name) : nullptr;
  }
  // How many lookups the atlas has answered (callers that cache check that they do).
  std::size_t LookupCount() const { return m_LookupCount; }

private:
  std::string m_Name;
  Source m_Source;
  std::map<std::string, SpritePtr, std::less<>> m_Sprites;
  mutable std::size_t m_LookupCount = 0;
};

}  // namespace engine
