/*
 * Shows one piece as a picture or a lock and plays the lock's opening. Set puts the slot at rest
 * and decides ownership; ActivateCollectionImage then enables the picture beneath the lock, and
 * ReleaseLock animates the lock away.
 */
#include "home/collection/CollectionItem.h"

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "home/HomeManager.h"

namespace Orvessa::Home {

std::string CollectionItem::SpriteName(int stageId, int collectionId) {
  return "image_collection_" + std::to_string(stageId) + "_" + std::to_string(collectionId);
}

void CollectionItem::Set(int stageId, int collectionId, const UserDto& userDto) {
  // A reused slot may have ended in the unlock state, so its lock goes back to idle first.
  if (engine::Animator* animator = lockAnimator.Get()) animator->Play(kIdleState, 0.0f);
  collctionName = SpriteName(stageId, collectionId);
  HomeManager* home = HomeManager::Instance();
  engine::Image* picture = collectionImage.Get();
  if (picture)
    picture->SetSprite(home ? home->GetSprite(AtlasType::Collection, collctionName) : nullptr);
  // With the account on stage 5, stage 3 is owned outright, stage 5 depends on the list, and stage
  // 6 stays locked.
  bool isOwned = stageId < userDto.current_stage;
  if (!isOwned && stageId == userDto.current_stage) {
    const std::vector<std::int32_t> owned = userDto.GetCollectionList();
    isOwned = std::find(owned.begin(), owned.end(), collectionId) != owned.end();
  }
  if (picture) picture->SetEnabled(isOwned);
  if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(!isOwned);
}

void CollectionItem::ActivateCollectionImage() {
  if (engine::Image* picture = collectionImage.Get()) picture->SetEnabled(true);
}

engine::Task<> CollectionItem::ReleaseLock() {
  const engine::Ref<engine::Animator> animator = lockAnimator;
  if (!animator) co_return;
  animator->SetEnabled(true);
  animator->Play(kUnlockState, 0.0f);
  // The frame lets the newly played state take over before its progress is read.
  co_await engine::NextFrame();
  co_await engine::WaitUntil([animator] {
    const engine::Animator* live = animator.Get();
    if (!live) throw engine::TaskCanceled();
    return live->CurrentStateInfo().normalizedTime >= 1.0f;
  });
}

}  // namespace Orvessa::Home
