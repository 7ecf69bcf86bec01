/*
 * Each operation writes a warning with its name and amount and then finishes, so a caller awaiting
 * it carries on with no counter changed.
 */
#include "services/pending/UserAssetsEffect.h"

#include "engine/log/Log.h"

#include <string>

namespace Orvessa {

namespace {

void NotThereYet(const char* operation, std::int32_t volume) {
  engine::Log::Warning(std::string("UserAssetsEffect.") + operation + "(" + std::to_string(volume) +
                       "): the gain effects are not there yet");
}

}  // namespace

engine::Task<> UserAssetsEffect::PlayBingoCoinGetEffect(std::int32_t volume) {
  NotThereYet("PlayBingoCoinGetEffect", volume);
  // The co_return is what makes this body a coroutine; without it the function would have no task
  // to return.
  co_return;
}

engine::Task<> UserAssetsEffect::PlayItemGetEffect(std::int32_t volume) {
  NotThereYet("PlayItemGetEffect", volume);
  co_return;
}

engine::Task<> UserAssetsEffect::PlayCoinGetEffect(std::int32_t volume) {
  NotThereYet("PlayCoinGetEffect", volume);
  co_return;
}

}  // namespace Orvessa
