#pragma once
// The reward-ad offer: a confirmation dialog that names the reward and carries the watch
// button, the rewarded video, and a failure dialog when no video could be shown. It keeps the
// actions of the last offer only. The actions it hands to the video hold it through a weak
// handle, so leaving the scene while a video plays is safe.

#include "foundation/dialog/Dialog.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>

namespace engine {
class Label;
}

namespace Orvessa {

class AdRewardGUIController : public engine::Component {
public:
  // Scene settings.
  engine::Ref<Dialog> rewardConfirmDialog;
  engine::Ref<Dialog> rewardFailDialog;
  engine::Ref<engine::Label> getRewardNum;

  // Opens the confirmation for an offer; each action may be empty.
  void OpenRewardDialog(std::function<void()> closeAction, std::function<void()> successAction,
                        std::function<void()> failAction, std::int32_t getRewardNum);
  // The watch button: the loading overlay, then the video with the kept actions.
  void StartRewardAd();

private:
  std::function<void()> closeAction;
  std::function<void()> successAction;
  std::function<void()> failAction;
};

}  // namespace Orvessa
