#pragma once
// The collection reward the home screen shows after a game: a treasure box that opens on the
// pieces won (new pieces, and repeated pieces with what each was turned into), the gain effects
// of those conversions, and the collect button that closes it and sets End. Nothing won: it
// ends at once without showing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/game/ResultRecords.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace Orvessa {
class UserAssetsEffect;
}  // namespace Orvessa

namespace Orvessa::Result {

class GetCollectionNode;

class CollectionReward final : public engine::Component {
public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Animator> treasureBoxAnimator;
  engine::Ref<GetCollectionNode> newGetCollectionNode;      // template of a new piece
  engine::Ref<GetCollectionNode> overlapGetCollectionNode;  // template of a repeated piece
  engine::Ref<UserAssetsEffect> userAssetsEffect;
  engine::Ref<engine::Button> tapToCollect;
  // Makes a copy of a template node under the template's parent (the engine copies no objects,
  // so the scene builder supplies the copy).
  std::function<GetCollectionNode&(GetCollectionNode& node)> copyNode;

  engine::Task<> Show(wire::Ptr<ResultRewardDto> rewardDto);
  void TapToCollect();
  void SetGetCollections();
  void SetCollection(const CollectionRewardDetailDto& detail);
  // The icon of the first item kind with a count: "icon_skill_{kind + 1}"; none when all are 0.
  static std::optional<std::string> GetItemSprite(const std::vector<std::int32_t>& items);

  bool End() const { return m_End; }
  const std::vector<std::int32_t>& NewCollectionIdList() const { return newCollectionIdList; }
  const std::vector<engine::Ref<GetCollectionNode>>& NewNodes() const {
    return newGetCollectionNodeList;
  }
  const std::vector<engine::Ref<GetCollectionNode>>& OverlapNodes() const {
    return overlapGetCollectionNodeList;
  }
  std::int32_t TotalItem() const { return totalItem; }
  std::int32_t TotalTicket() const { return totalTicket; }
  std::int32_t TotalCoin() const { return totalCoin; }

private:
  engine::Task<> CollectRoutine();
  engine::Task<> WaitForTheBox();

  std::vector<engine::Ref<GetCollectionNode>> newGetCollectionNodeList;
  std::vector<engine::Ref<GetCollectionNode>> overlapGetCollectionNodeList;
  wire::Ptr<ResultRewardDto> rewardDto;
  std::vector<std::int32_t> newCollectionIdList;
  std::int32_t totalItem = 0;
  std::int32_t totalTicket = 0;
  std::int32_t totalCoin = 0;
  bool m_IsCollecting = false;
  bool m_End = false;
};

}  // namespace Orvessa::Result
