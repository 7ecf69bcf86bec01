/*
 * Shows or hides the daub mark, skipping the call when nothing would change.
 */
#include "game/EnemyCardBlock.h"

#include "engine/core/GameObject.h"

namespace Orvessa {

void EnemyCardBlock::SetHole(bool active) {
  if (engine::GameObject* hole = holeImage.Get(); hole && hole->IsActiveSelf() != active)
    hole->SetActive(active);
}

}  // namespace Orvessa
