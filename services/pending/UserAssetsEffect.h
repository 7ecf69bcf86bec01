#pragma once
// Stand-in for the home screen's gain effects, which are not built yet: the reward dialogs
// and the home screen reach them through these operations. Until the real component lands, it only logs that
// the effect is not there.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

#include <cstdint>

namespace Orvessa {

class UserAssetsEffect : public engine::Component {
 public:
  // Bingo coins flying into their counter, which counts up by `volume`.
  engine::Task<> PlayBingoCoinGetEffect(std::int32_t volume);
  // Items into the total-item counter.
  engine::Task<> PlayItemGetEffect(std::int32_t volume);
  // Coins into the coin counter.
  engine::Task<> PlayCoinGetEffect(std::int32_t volume);
};

}  // namespace Orvessa
