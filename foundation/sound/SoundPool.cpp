/*
 * Reads the "SoundPool" JSON asset and keeps, for music, effects and voices, the clip names that
 * the asset index knows. Load fetches the asset and hands it to FromJson, which runs ResolveClips
 * once per list. Missing or malformed entries shrink the pool instead of failing the load.
 */
#include "foundation/sound/SoundPool.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/Presentation.h"

namespace {

std::vector<std::string> ResolveClips(const nlohmann::json& asset, const char* list,
                                      const engine::Assets& assets) {
  std::vector<std::string> clips;
  const auto names = asset.find(list);
  // A missing key or a value that is not an array gives an empty list, which leaves the other
  // lists unaffected.
  if (names == asset.end() || !names->is_array()) {
    return clips;
  }
  for (const auto& name : *names) {
    if (!name.is_string()) {
      continue;
    }
    // The index logs a name it does not hold; the pool simply has no such clip then.
    if (assets.FindClip(name.get<std::string>()) != nullptr) {
      // Keeps the asset's order and any duplicates, so a lookup by name meets the earlier entry
      // first.
      clips.push_back(name.get<std::string>());
    }
  }
  return clips;
}

}  // namespace

SoundPool SoundPool::Load() {
  const engine::Assets& assets = engine::Presentation::Current().GetAssets();
  const auto asset = assets.Json(AssetName);
  if (!asset) {
    engine::Log::Error("SoundPool: the asset \"SoundPool\" is missing; nothing can play");
    return SoundPool{};
  }
  return FromJson(*asset, assets);
}

SoundPool SoundPool::FromJson(const nlohmann::json& asset, const engine::Assets& assets) {
  SoundPool pool;
  pool._bgm = ResolveClips(asset, "_bgm", assets);
  pool._se = ResolveClips(asset, "_se", assets);
  pool._voice = ResolveClips(asset, "_voice", assets);
  return pool;
}
