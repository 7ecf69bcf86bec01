#include "services/pending/UserAssetsEffect.h"

#include "engine/log/Log.h"

#include <string>

namespace Orvessa {

engine::Task<> UserAssetsEffect::PlayBingoCoinGetEffect(std::int32_t volume) {
  engine::Log::Warning("UserAssetsEffect.PlayBingoCoinGetEffect(" + std::to_string(volume) +
                       "): the gain effects are not there yet");
  co_return;
}

}  // namespace Orvessa
