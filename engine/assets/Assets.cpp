/*
 * Builds name-keyed maps of JSON entries, sprites and clips, plus a flat list of texture sources,
 * from a folder walk. The constructor collects paths, sorts them, indexes each, then reads the
 * JSON entries for sheets, placeholders and tones. That order matters: a sheet finds its texture
 * through the sprite made for the image, and an image's own sprite wins over a JSON sprite of the
 * same name. Sprites refer to textures by position in the list. JSON text is parsed again at each
 * Json call, and lookups only read the maps.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"

#ifndef ORVESSA_ASSET_DIR
#define ORVESSA_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

const char* KindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Json:
      return "configuration";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Audio:
      return "audio clip";
  }
  return "asset";
}

std::optional<AssetKind> KindOfExtension(std::string extension) {
  // Lower-cased first so ".PNG" matches ".png". The unsigned char parameter matters: std::tolower
  // is undefined for negative values other than EOF, which a plain char can hold.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".json") return AssetKind::Json;
  if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return AssetKind::Texture;
  if (extension == ".wav" || extension == ".ogg") return AssetKind::Audio;
  return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Nothing is returned only when the file cannot be opened; an empty file gives an empty string,
  // which Json then reports as invalid JSON.
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return std::move(buffer).str();
}

// An empty or unknown shape name falls back to a plain rectangle.
PlaceholderShape ShapeNamed(const std::string& name) {
  if (name == "round") return PlaceholderShape::RoundedRectangle;
  if (name == "circle") return PlaceholderShape::Circle;
  return PlaceholderShape::Rectangle;
}

}  // namespace

Assets::Assets(const std::filesystem::path& root) {
  std::error_code error;
  // The error_code overload reports failure without throwing, so a missing root leaves an empty
  // index and one warning.
  if (!std::filesystem::is_directory(root, error)) {
    Log::Warning("Asset folder not found: " + root.string());
    return;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  // Directory iteration has no defined order. Sorting makes the winner among duplicates the same
  // on every machine: a/x.png is kept over b/x.png.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) IndexFile(file);
  ReadSpriteDefinitions();
}

std::filesystem::path Assets::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* fromEnvironment = std::getenv("ORVESSA_ASSETS");
      fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  return ORVESSA_ASSET_DIR;
}

void Assets::IndexFile(const std::filesystem::path& file) {
  const auto kind = KindOfExtension(file.extension().string());
  if (!kind) return;
  std::string name = file.stem().string();
  // The enum value is the array index, so a new AssetKind also needs a larger m_Entries. Names
  // clash only within a kind: hero.json and hero.png can both be indexed.
  auto& entries = m_Entries[static_cast<int>(*kind)];
  if (entries.contains(name)) {
    Log::Warning(std::string("Duplicate ") + KindName(*kind) + " name \"" + name +
                 "\": " + file.string() + " ignored");
    return;
  }
  // Each image gets a texture and a whole-image sprite. Their sizes stay 0 because no pixels are
  // read here.
  if (*kind == AssetKind::Texture) {
    const std::uint32_t texture =
        AddTexture({name, file.string(), PlaceholderShape::Rectangle, Color::White(), 0, 0});
    m_Sprites.emplace(
        name, std::make_shared<Sprite>(Sprite{name, texture, {}, 0.0f, 0.0f, {0, 0, 0, 0}}));
  }
  if (*kind == AssetKind::Audio)
    m_Clips.emplace(name, AudioClipInfo{name, file.string(), 0.0f, 0.0f});
  // The name is moved only here, last, because the sprite and clip above still copy it.
  entries.emplace(std::move(name), Entry{file, std::nullopt});
}

// The returned index stays valid as the list grows, whereas a reference into the vector could
// dangle after the next push_back.
std::uint32_t Assets::AddTexture(TextureSource source) {
  m_Textures.push_back(std::move(source));
  return static_cast<std::uint32_t>(m_Textures.size() - 1);
}

// Sprite sheets ({"texture": name, "sprites": {name: [x, y, w, h]}}), placeholder sprites
// ({"placeholders": {name: {"size": [w, h], "color": "#RRGGBB", "shape": "round"}}}) and
// generated tones ({"tones": {name: {"hz": 880, "seconds": 0.2}}}).
void Assets::ReadSpriteDefinitions() {
  // Entries come in name order, so when two JSON assets define the same sprite or tone, the
  // alphabetically first one wins. Json does not change the map, which keeps this loop valid.
  for (const auto& [jsonName, entry] : m_Entries[static_cast<int>(AssetKind::Json)]) {
    const auto json = Json(jsonName);
    if (!json || !json->is_object()) continue;
    if (json->contains("sprites") && json->contains("texture")) {
      const std::string textureName = json->value("texture", "");
      const auto sheet = m_Sprites.find(textureName);
      // Only this JSON asset is given up, including any placeholders or tones it also holds.
      if (sheet == m_Sprites.end()) {
        Log::Warning("Sprite sheet " + jsonName + " names a missing texture \"" + textureName +
                     "\"");
        continue;
      }
      const std::uint32_t texture = sheet->second->texture;
      for (const auto& [name, r] : (*json)["sprites"].items()) {
        // Regions that are not four-element arrays are skipped silently, as are names already
        // taken. [32, 0, 16, 24] becomes a region at x 32, y 0 and a sprite 16 wide and 24 high.
        if (!r.is_array() || r.size() != 4 || m_Sprites.contains(name)) continue;
        const Rect region{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                          r[3].get<float>()};
        m_Sprites.emplace(
            name, std::make_shared<Sprite>(
                      Sprite{name, texture, region, region.width, region.height, {0, 0, 0, 0}}));
      }
    }
    if (const auto placeholders = json->find("placeholders");
        placeholders != json->end() && placeholders->is_object()) {
      for (const auto& [name, p] : placeholders->items()) {
        // A missing size means 64 by 64; an array without exactly two numbers makes no sprite. A
        // color that cannot be parsed becomes white.
        const auto size = p.value("size", std::vector<int>{64, 64});
        const auto color = Color::Parse(p.value("color", "#FFFFFF")).value_or(Color::White());
        if (size.size() == 2)
          AddPlaceholderSprite(name, size[0], size[1], color, ShapeNamed(p.value("shape", "")));
      }
    }
    // Missing values give a tone of 440 Hz lasting 0.2 seconds.
    if (const auto tones = json->find("tones"); tones != json->end() && tones->is_object()) {
      for (const auto& [name, t] : tones->items())
        AddToneClip(name, t.value("hz", 440.0f), t.value("seconds", 0.2f));
    }
  }
}

const Assets::Entry* Assets::FindEntry(AssetKind kind, std::string_view name,
                                       bool logMissing) const {
  const auto& entries = m_Entries[static_cast<int>(kind)];
  // The maps use std::less<>, so a string_view is looked up without building a std::string.
  const auto it = entries.find(name);
  if (it != entries.end()) return &it->second;
  if (logMissing)
    Log::Warning(std::string("Asset not found: ") + KindName(kind) + " \"" + std::string(name) +
                 "\"");
  return nullptr;
}

bool Assets::Has(AssetKind kind, std::string_view name) const {
  // Sprites and clips are checked in their own maps, since sheet regions, placeholders and tones
  // have no entry in m_Entries. Has can therefore be true for a name that ReadFile cannot read.
  if (kind == AssetKind::Texture) return m_Sprites.contains(name);
  if (kind == AssetKind::Audio) return m_Clips.contains(name);
  return FindEntry(kind, name, false) != nullptr;
}

std::optional<nlohmann::json> Assets::Json(std::string_view name) const {
  const Entry* entry = FindEntry(AssetKind::Json, name, true);
  if (!entry) return std::nullopt;
  // Only AddJson sets a value. The caller gets a copy, so editing the result leaves the stored
  // asset alone.
  if (entry->value) return entry->value;
  const auto text = ReadWholeFile(entry->file);
  if (!text) {
    Log::Warning("Asset could not be read: configuration \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  // The last argument turns parse exceptions off; bad text yields a discarded value instead.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log::Warning("Asset is not valid JSON: configuration \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return json;
}

SpritePtr Assets::FindSprite(std::string_view name) const {
  const auto it = m_Sprites.find(name);
  if (it != m_Sprites.end()) return it->second;
  Log::Warning("Asset not found: sprite \"" + std::string(name) + "\"");
  return nullptr;
}

// The pointer leads into the map, whose nodes stay in place when other clips are added.
const AudioClipInfo* Assets::FindClip(std::string_view name) const {
  const auto it = m_Clips.find(name);
  if (it != m_Clips.end()) return &it->second;
  Log::Warning("Asset not found: audio clip \"" + std::string(name) + "\"");
  return nullptr;
}

std::vector<std::string> Assets::Names(AssetKind kind) const {
  std::vector<std::string> names;
  if (kind == AssetKind::Texture) {
    for (const auto& [name, sprite] : m_Sprites) names.push_back(name);
  } else if (kind == AssetKind::Audio) {
    for (const auto& [name, clip] : m_Clips) names.push_back(name);
  } else {
    for (const auto& [name, entry] : m_Entries[static_cast<int>(kind)]) names.push_back(name);
  }
  return names;
}

std::optional<std::string> Assets::ReadFile(AssetKind kind, std::string_view name) const {
  const Entry* entry = FindEntry(kind, name, true);
  // An entry made by AddJson has an empty path and so no file to read.
  if (!entry || entry->file.empty()) return std::nullopt;
  return ReadWholeFile(entry->file);
}

void Assets::AddJson(std::string name, nlohmann::json value) {
  // Unlike the other Add methods, this replaces an existing entry, even one from a file. Sprite
  // definitions inside the value are not picked up, because they are read only during
  // construction.
  m_Entries[static_cast<int>(AssetKind::Json)].insert_or_assign(std::move(name),
                                                                Entry{{}, std::move(value)});
}

void Assets::AddPlaceholderSprite(std::string name, int width, int height, Color color,
                                  PlaceholderShape shape) {
  if (m_Sprites.contains(name)) return;
  const std::uint32_t texture = AddTexture({name, {}, shape, color, width, height});
  auto sprite = std::make_shared<Sprite>(Sprite{
      name, texture, {}, static_cast<float>(width), static_cast<float>(height), {0, 0, 0, 0}});
  // A 64 by 48 sprite gives 48 * 0.2 = 9.6, rounded up to 10, so each border is 11.
  if (shape == PlaceholderShape::RoundedRectangle) {
    // The corner radius the renderer draws (a fifth of the shorter side), and a pixel more.
    const float edge = std::ceil(static_cast<float>(std::min(width, height)) * 0.2f) + 1.0f;
    for (float& side : sprite->border) side = edge;
  }
  m_Sprites.emplace(std::move(name), std::move(sprite));
}

void Assets::AddToneClip(std::string name, float hz, float seconds) {
  if (m_Clips.contains(name)) return;
  m_Clips.emplace(name, AudioClipInfo{name, {}, hz, seconds});
}

}  // namespace engine
