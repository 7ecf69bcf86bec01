#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/account/UserDto.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Orvessa::Home {

// One slot of the collection grid: the piece's picture, shown when the piece is owned, and the
// lock over a missing one, whose animation opens it when the piece arrives.
class CollectionItem : public engine::Component {
public:
  static constexpr const char* kIdleState = "Idle";
  static constexpr const char* kUnlockState = "CollectionUnLock Animation";

  // Scene settings.
  engine::Ref<engine::Image> collectionImage;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::Animator> lockAnimator;

  // A piece counts as owned on a stage below the account's, or when the account's list of the
  // current stage holds it (an unreadable list throws).
  void Set(int stageId, int collectionId, const UserDto& userDto);
  // The picture shows, under the lock of a missing piece.
  void ActivateCollectionImage();
  // Plays the lock's opening to its end.
  engine::Task<> ReleaseLock();
  // "image_collection_{stage}_{piece}".
  const std::string& CollectionName() const { return collctionName; }

  static std::string SpriteName(int stageId, int collectionId);

private:
  std::string collctionName;
};

}  // namespace Orvessa::Home
