#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"
#include "home/ready/CardToggle.h"

namespace Orvessa {
class BingoCoinAdButton;
}

namespace Orvessa::Home {

class StageInfoView;

// The ready dialog: the player picks 1 to 4 cards, each at the current stage's price in bingo
// coins. Its play button checks the bingo coins (the server takes them), hands the choice over
// to the game scene, opens the game's transition, fetches the rivals behind it and changes
// scene. Not enough bingo coins: the shortage pop-up and a pointer on the ad button.
class ReadyDialog : public DialogWrapper {
public:
  std::vector<engine::Ref<CardToggle>> toggles;
  engine::Ref<BingoCoinAdButton> bingoCoinAdButton;
  engine::Ref<StageInfoView> stageInfoView;
  engine::Ref<Dialog> shortagePopUp;

  void Open() override;
  void OnClickPlayButton();
  engine::Task<> GetRival();

private:
  CardToggle* ChosenToggle() const;
  bool m_IsStarting = false;
};

}  // namespace Orvessa::Home
