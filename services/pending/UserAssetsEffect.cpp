#include "services/pending/UserAssetsEffect.h"

#include "engine/log/Log.h"

#include <string>

namespace Orvessa {

namespace {

engine::Task<> NotThereYet(const char* effect, std::int32_t volume) {
  engine::Log::Warning(std::string("UserAssetsEffect.") + effect + "(" + std::to_string(volume) +
                       "): the gain effects are not there yet");
  co_return;
}

}  // namespace

engine::Task<> UserAssetsEffect::PlayBingoCoinGetEffect(std::int32_t volume) {
  return NotThereYet("PlayBingoCoinGetEffect", volume);
}

engine::Task<> UserAssetsEffect::PlayItemGetEffect(std::int32_t volume) { return NotThereYet("PlayItemGetEffect", volume); }

engine::Task<> UserAssetsEffect::PlayCoinGetEffect(std::int32_t volume) { return NotThereYet("PlayCoinGetEffect", volume); }

}  // namespace Orvessa
