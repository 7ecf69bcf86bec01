#pragma once
// Stand-in for the home screen's gain effects, which are not built yet: the reward dialogs
// reach them through this one operation. Until the real component lands, it only logs that
// the effect is not there.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

#include <cstdint>

namespace Orvessa {

class UserAssetsEffect : public engine::Component {
 public:
  // Bingo coins flying into their counter, which counts up by `volume`.
  engine::Task<> PlayBingoCoinGetEffect(std::int32_t volume);
  // Items flying into the item counter; coins into the coin counter.
  engine::Task<> PlayItemGetEffect(std::int32_t volume);
  engine::Task<> PlayCoinGetEffect(std::int32_t volume);
};

}  // namespace Orvessa
