/*
 * Forwards Home's reads and writes to the static fields of GameManager and TutorialData, so
 * nothing is stored here and both scenes see the same values.
 */
#include "home/HandOver.h"

#include "game/GameManager.h"
#include "game/TutorialData.h"

namespace Orvessa::Home::HandOver {

std::shared_ptr<UserDto> PreUserDto() { return GameManager::PreUserDto(); }

std::shared_ptr<ResultDataUtility> ResultData() { return GameManager::ResultDataUtility(); }

void Clear() {
  // Home's after-game steps take a null account record as "no game was played", so clearing it
  // keeps them from running again.
  GameManager::PreUserDto() = nullptr;
  GameManager::ResultDataUtility() = nullptr;
  GameManager::SetIsTutorial(false);
}

void WriteGameStart(int cardNum, bool daubAlert, bool unlimitedTicket, bool unlimitedItem) {
  GameManager::TotalUserCardNum() = cardNum;
  GameManager::DaubAlertFlag() = daubAlert;
  GameManager::UnlimitedTicketFlag() = unlimitedTicket;
  GameManager::UnlimitedItemFlag() = unlimitedItem;
}

int TotalUserCardNum() { return GameManager::TotalUserCardNum(); }

void SetRivals(std::shared_ptr<RivalMpo> rivals) { GameManager::RivalMpo() = std::move(rivals); }

void SetTutorialProgress(int step) { TutorialData::CurrentTutorialProgress() = step; }

}  // namespace Orvessa::Home::HandOver
