#include "game/GameManager.h"

#include "foundation/util/StaticHolder.h"

namespace Orvessa {
namespace {

bool& TutorialFlag() {
  static StaticHolder<bool> isTutorial;  // false until set
  return isTutorial.Get();
}

}  // namespace

bool GameManager::IsTutorial() { return TutorialFlag(); }

void GameManager::SetIsTutorial(bool value) { TutorialFlag() = value; }

}  // namespace Orvessa
