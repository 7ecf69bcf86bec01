#pragma once
// The ready dialog's bingo-coin ad button: a tap offers 10 free bingo coins for a watched
// rewarded video; a watched video asks the server to grant them and plays the coin gain effect.
// The server decides the grant; the client only asks for the offer's amount.

#include "services/ads/AdRewardGUIController.h"
#include "services/effects/UserAssetsEffect.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

#include <cstdint>

namespace Orvessa {

class BingoCoinAdButton : public engine::Component {
public:
  static constexpr std::int32_t GetBingoCoinNum = 10;

  // Scene settings.
  engine::Ref<AdRewardGUIController> adRewardGUIController;
  engine::Ref<engine::GameObject> finger;
  engine::Ref<UserAssetsEffect> userAssets;

  void OnClick();
  void ActiveFinger(bool on);
  // The grant after a watched video; a failure opens the error dialog (with a retry) and then
  // ends the task with it. Holds the button only weakly while the request is out.
  engine::Task<> UpdateServerUserData();

private:
  static engine::Task<> Grant(engine::Ref<BingoCoinAdButton> self);
};

}  // namespace Orvessa
