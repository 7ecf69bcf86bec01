#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Assets;
}

#include <string>

// The configuration asset "SoundPool": the names of the game's clips in three lists, music,
// effects and voices (where two clips of a list share a name, the first counts).
class SoundPool {
public:
  static constexpr std::string_view AssetName = "SoundPool";

  // Loads the asset; a name the asset index has no clip for is logged and left out.
  static SoundPool Load();
  static SoundPool FromJson(const nlohmann::json& asset, const engine::Assets& assets);

  const std::vector<std::string>& Bgm() const { return _bgm; }
  const std::vector<std::string>& Se() const { return _se; }
  const std::vector<std::string>& Voice() const { return _voice; }

private:
  std::vector<std::string> _bgm;
  std::vector<std::string> _se;
  std::vector<std::string> _voice;
};
