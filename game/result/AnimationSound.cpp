/*
 * Turns named operations into sound effects through one table, so that a direct method call and an
 * animation event with the same name take the same path through Call.
 */
#include "game/result/AnimationSound.h"

#include <array>
#include <utility>

#include "foundation/sound/SoundManager.h"

namespace Orvessa {
namespace {

// Each operation by name, with the effect it plays.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEffects{{
    {"GetRewardSound", "se_result_number"},
    {"BoxDrop", "se_box_drop"},
    {"BoxOpen", "se_box_open"},
    {"Arrow", "se_arrow"},
    {"Unlock", "se_collection_unlock"},
    {"TotalReward", "se_total_rewards"},
    {"SE_Item", "se_item"},
}};

}  // namespace

void AnimationSound::GetRewardSound() { Call("GetRewardSound"); }
void AnimationSound::BoxDrop() { Call("BoxDrop"); }
void AnimationSound::BoxOpen() { Call("BoxOpen"); }
void AnimationSound::Arrow() { Call("Arrow"); }
void AnimationSound::Unlock() { Call("Unlock"); }
void AnimationSound::TotalReward() { Call("TotalReward"); }
void AnimationSound::SE_Item() { Call("SE_Item"); }

bool AnimationSound::Call(std::string_view operation) {
  // Names must match exactly, including case: "BoxOpen" plays "se_box_open", while "boxOpen" plays
  // nothing. A new operation needs its entry in the table, or its method stays silent.
  for (const auto& [name, effect] : kEffects) {
    if (name != operation) continue;
    SoundManager::PlaySe(effect);
    return true;
  }
  return false;
}

void AnimationSound::OnAnimationEvent(const engine::AnimationEvent& event) { Call(event.function); }

}  // namespace Orvessa
