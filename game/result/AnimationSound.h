#pragma once
// The sound effects that the result screens' and the after-game panels' animations play: each
// operation plays one effect, and an animation event on the same object calls an operation by
// its name (an event of any other name is not this component's and plays nothing).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Animator.h"

namespace Orvessa {

class AnimationSound final : public engine::Component, public engine::AnimationEventReceiver {
public:
  void GetRewardSound();
  void BoxDrop();
  void BoxOpen();
  void Arrow();
  void Unlock();
  void TotalReward();
  void SE_Item();

  // Runs the operation the event names; false when it names none of them.
  bool Call(std::string_view operation);
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace Orvessa
