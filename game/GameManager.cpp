#include "game/GameManager.h"

namespace Orvessa {
namespace {

bool& TutorialFlag() {
  static bool isTutorial = false;
  return isTutorial;
}

}  // namespace

bool GameManager::IsTutorial() { return TutorialFlag(); }

void GameManager::SetIsTutorial(bool value) { TutorialFlag() = value; }

}  // namespace Orvessa
