/*
 * Three thin entry points choose an attractor, a counter and a sound name, and hand them to one
 * shared coroutine that runs the effect. That coroutine hooks the arrival event, starts the spray
 * and then polls until the attractor reports that everything has ended. The counter is raised by
 * the arrival handler and not by the coroutine's end, so the two can finish at different times.
 */
#include "services/effects/UserAssetsEffect.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/UIParticleAttractor.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/widgets/VolumeText.h"

namespace Orvessa {

namespace {

void Trace(const char* operation, std::int32_t addNum) {
  engine::Log::Debug(std::string("UserAssetsEffect.") + operation + "(" + std::to_string(addNum) +
                     ")");
}

}  // namespace

// This is a plain function returning the inner task, not a coroutine, so the trace line is written
// at the call itself, even if the returned task is dropped.
engine::Task<> UserAssetsEffect::PlayBingoCoinGetEffect(std::int32_t addNum) {
  Trace("PlayBingoCoinGetEffect", addNum);
  return PlayGetEffect(bingoCoinAttractor, bingoCoinVolumeText, "se_collect_bingocoin", addNum);
}

engine::Task<> UserAssetsEffect::PlayItemGetEffect(std::int32_t addNum) {
  Trace("PlayItemGetEffect", addNum);
  return PlayGetEffect(itemAttractor, totalItemVolumeText, "se_collect_item", addNum);
}

engine::Task<> UserAssetsEffect::PlayCoinGetEffect(std::int32_t addNum) {
  Trace("PlayCoinGetEffect", addNum);
  return PlayGetEffect(coinAttractor, coinVolumeText, "se_collect_bingocoin", addNum);
}

// References and the sound name come in by value because the coroutine keeps using them after it
// suspends. A missing counter loses only the number roll; the spray and sound still run.
engine::Task<> UserAssetsEffect::PlayGetEffect(engine::Ref<engine::UIParticleAttractor> attractor,
                                               engine::Ref<VolumeText> counter, std::string clip,
                                               std::int32_t addNum) {
  // Zero or negative gains end at once: no handler is added and no wait begins.
  if (addNum <= 0) co_return;
  engine::UIParticleAttractor* live = attractor.Get();
  if (!live) co_return;
  // The handler is attached before Play so that no arrival can come ahead of it. It looks the
  // counter up again when it runs, since the counter may be gone by then. With 40 shown and a gain
  // of 10, it rolls to 50.
  live->OnAttracted().AddListener([counter, clip = std::move(clip), addNum] {
    engine::Forget(SoundManager::PlaySeSeveralTime(clip, addNum, kSoundIntervalMs));
    if (VolumeText* text = counter.Get())
      text->UpdateVolume(text->CurrentVolume() + addNum, kRollSeconds);
  });
  live->Play(addNum);
  // The wait ends with the attractor: leaving the scene ends the effect there.
  co_await engine::WaitUntil([attractor] {
    const engine::UIParticleAttractor* playing = attractor.Get();
    if (!playing) throw engine::TaskCanceled();
    return playing->IsAllEnded();
  });
}

}  // namespace Orvessa
