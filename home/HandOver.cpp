#include "home/HandOver.h"

#include "engine/log/Log.h"
#include "game/GameManager.h"

namespace Orvessa::Home::HandOver {

// The game scene does not hand its results over yet: Home is always entered as from the title.
std::shared_ptr<UserDto> PreUserDto() { return nullptr; }

namespace {

struct GameStart {
  int cardNum = 1;
  bool daubAlert = false;
  bool unlimitedTicket = false;
  bool unlimitedItem = false;
  std::shared_ptr<RivalMpo> rivals;
};

GameStart& Next() {
  static GameStart next;
  return next;
}

}  // namespace

void WriteGameStart(int cardNum, bool daubAlert, bool unlimitedTicket, bool unlimitedItem) {
  Next() = {cardNum, daubAlert, unlimitedTicket, unlimitedItem, nullptr};
}

int TotalUserCardNum() { return Next().cardNum; }

void SetRivals(std::shared_ptr<RivalMpo> rivals) { Next().rivals = std::move(rivals); }

void Clear() { GameManager::SetIsTutorial(false); }

void SetTutorialProgress(int step) {
  engine::Log::Warning("TutorialData.CurrentTutorialProgress = " + std::to_string(step) + ": not there yet");
}

}  // namespace Orvessa::Home::HandOver
