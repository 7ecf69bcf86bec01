#pragma once
// The game's assets, found by name. At start the index walks the asset folder once and records
// every file it understands under its kind and its file name without extension:
//   .json         configuration assets ("SoundPool", "Url"), sprite sheets, placeholder lists,
//                 animation controllers
//   .png .jpg     textures (each also a sprite of the same name)
//   .wav .ogg     audio clips
// Lookups go through that index only: a name is never turned into a path, so "../x" or
// "/etc/passwd" simply is not a name the index holds. An unknown name gives nothing and one log
// line. Where two files of one kind share a name, the first in path order counts (and the
// duplicate is logged once at start).

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"

namespace engine {

enum class AssetKind { Json, Texture, Audio };

struct AudioClipInfo {
  std::string name;
  std::string file;            // empty for a generated tone
  float toneHz = 0.0f;         // generated placeholder
  float lengthSeconds = 0.0f;  // 0 when unknown until the clip is loaded
};

class Assets {
public:
  Assets() = default;
  // Builds the index from the files under `root` (an empty index when it does not exist).
  explicit Assets(const std::filesystem::path& root);

  // The folder the game's assets live in: ORVESSA_ASSETS when set, else the source tree's.
  static std::filesystem::path DefaultRoot();

  bool Has(AssetKind kind, std::string_view name) const;
  std::optional<nlohmann::json> Json(std::string_view name) const;
  SpritePtr FindSprite(std::string_view name) const;
  const AudioClipInfo* FindClip(std::string_view name) const;

  const std::vector<TextureSource>& Textures() const { return m_Textures; }
  std::vector<std::string> Names(AssetKind kind) const;

  // Reads an asset file the index holds (for backends that load pixels or sound).
  std::optional<std::string> ReadFile(AssetKind kind, std::string_view name) const;

  // For tests and tools: adds a configuration asset or a placeholder sprite without a file.
  void AddJson(std::string name, nlohmann::json value);
  void AddPlaceholderSprite(std::string name, int width, int height, Color color,
                            PlaceholderShape shape = PlaceholderShape::Rectangle);
  void AddToneClip(std::string name, float hz, float seconds);

private:
  struct Entry {
    std::filesystem::path file;
    std::optional<nlohmann::json> value;  // JSON assets added in memory
  };
  const Entry* FindEntry(AssetKind kind, std::string_view name, bool logMissing) const;
  void IndexFile(const std::filesystem::path& file);
  void ReadSpriteDefinitions();
  std::uint32_t AddTexture(TextureSource source);

  std::map<std::string, Entry, std::less<>> m_Entries[3];
  std::vector<TextureSource> m_Textures;
  std::map<std::string, SpritePtr, std::less<>> m_Sprites;
  std::map<std::string, AudioClipInfo, std::less<>> m_Clips;
};

}  // namespace engine
