#pragma once
// The gain effects every screen plays when the player gains something: a spray of icons flies
// into the matching counter; when the first one arrives the collect sound plays (once per unit,
// at most five times, 100 ms apart) and the counter rolls up by the gain. Each effect ends when
// the last icon has gone. One instance per screen, wired to that screen's counters. Callers await
// one effect of a kind before they play the next of that kind; different kinds may overlap.
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class UIParticleAttractor;
}

namespace Orvessa {

class VolumeText;

class UserAssetsEffect : public engine::Component {
public:
  // How long a counter rolls to its new value (shorter for small gains, see VolumeText).
  static constexpr float kRollSeconds = 0.5f;
  // The pause between two plays of the collect sound, in milliseconds.
  static constexpr int kSoundIntervalMs = 100;

  // Scene settings.
  engine::Ref<engine::UIParticleAttractor> bingoCoinAttractor;
  engine::Ref<engine::UIParticleAttractor> itemAttractor;
  engine::Ref<engine::UIParticleAttractor> coinAttractor;
  engine::Ref<VolumeText> bingoCoinVolumeText;
  engine::Ref<VolumeText> totalItemVolumeText;
  engine::Ref<VolumeText> coinVolumeText;

  // Bingo coins into the bingo-coin counter, with "se_collect_bingocoin".
  engine::Task<> PlayBingoCoinGetEffect(std::int32_t addNum);
  // Items into the total-item counter, with "se_collect_item".
  engine::Task<> PlayItemGetEffect(std::int32_t addNum);
  // Coins into the coin counter; coins share the bingo coins' sound.
  engine::Task<> PlayCoinGetEffect(std::int32_t addNum);

private:
  static engine::Task<> PlayGetEffect(engine::Ref<engine::UIParticleAttractor> attractor,
                                      engine::Ref<VolumeText> counter, std::string clip,
                                      std::int32_t addNum);
};

}  // namespace Orvessa
