/*
 * Presents the pieces won as a timed sequence. Show has SetGetCollections build a node for each
 * piece, and SetCollection adds up the converted coins, tickets and items on the way. Show then
 * waits for the box and plays the gain effects with those totals, and only afterwards lets the
 * player collect. TapToCollect starts the closing routine, which hides the panel and sets the flag
 * that End returns.
 */
#include "game/result/CollectionReward.h"

#include <numeric>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/data/GameData.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/util/PlaceholderText.h"
#include "game/result/GetCollectionNode.h"
#include "services/effects/UserAssetsEffect.h"

namespace Orvessa::Result {
namespace {

void EnableCollect(const engine::Ref<engine::Button>& button, bool isEnabled) {
  if (engine::Button* live = button.Get()) live->SetInteractable(isEnabled);
}

}  // namespace

engine::Task<> CollectionReward::Show(wire::Ptr<ResultRewardDto> reward) {
  // A missing reward becomes an empty record, so the code below can read rewardDto without testing
  // it.
  rewardDto = reward ? std::move(reward) : std::make_shared<ResultRewardDto>();
  EnableCollect(tapToCollect, false);
  const bool hasPieces =
      rewardDto->collectionRewardDtos && !rewardDto->collectionRewardDtos->empty();
  if (!hasPieces && !rewardDto->bonusCollectionDto) {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
    m_End = true;
    co_return;
  }
  SetGetCollections();
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
  co_await WaitForTheBox();
  // Only the first repeated piece is awaited, standing for the whole row.
  if (!overlapGetCollectionNodeList.empty()) {
    if (GetCollectionNode* first = overlapGetCollectionNodeList.front().Get())
      co_await first->WaitOverlapOpenAnimatorEnd();
  }
  // The effect is looked up again before each wait, because it may have gone away while the
  // previous one played.
  if (UserAssetsEffect* effect = userAssetsEffect.Get())
    co_await effect->PlayBingoCoinGetEffect(totalTicket);
  if (UserAssetsEffect* effect = userAssetsEffect.Get())
    co_await effect->PlayItemGetEffect(totalItem);
  if (UserAssetsEffect* effect = userAssetsEffect.Get())
    co_await effect->PlayCoinGetEffect(totalCoin);
  EnableCollect(tapToCollect, true);
}

engine::Task<> CollectionReward::WaitForTheBox() {
  // A missing animator counts as finished, so the sequence cannot hang on it. A normalized time of
  // 1 means the current state has played through once.
  co_await engine::WaitUntil([box = treasureBoxAnimator] {
    const engine::Animator* live = box.Get();
    return !live || live->CurrentStateInfo().normalizedTime >= 1.0f;
  });
}

void CollectionReward::SetGetCollections() {
  SoundManager::PlaySe("se_get_collection");
  if (rewardDto->collectionRewardDtos) {
    for (const auto& won : *rewardDto->collectionRewardDtos) {
      if (!won || !won->collectionRewardDetailDtos) continue;
      for (const auto& detail : *won->collectionRewardDetailDtos) {
        if (detail) SetCollection(*detail);
      }
    }
  }
  if (rewardDto->bonusCollectionDto) SetCollection(*rewardDto->bonusCollectionDto);
  // Hidden only after all copies are made, leaving just the copies on view.
  for (const auto& node : {newGetCollectionNode, overlapGetCollectionNode}) {
    if (GetCollectionNode* template_ = node.Get()) template_->GetGameObject().SetActive(false);
  }
}

void CollectionReward::SetCollection(const CollectionRewardDetailDto& detail) {
  const auto& user = GameData::UserDto();
  // Stage 3 and piece 12 give "image_collection_3_12"; without a user the stage is 0.
  const std::string name = "image_collection_" + std::to_string(user ? user->current_stage : 0) +
                           "_" + std::to_string(detail.get_collection_id);
  GetCollectionNode* source =
      (detail.new_collection ? newGetCollectionNode : overlapGetCollectionNode).Get();
  if (!source || !copyNode) return;
  GetCollectionNode& node = copyNode(*source);
  node.GetGameObject().SetActive(true);
  node.Set(name);
  if (detail.new_collection) {
    newGetCollectionNodeList.emplace_back(node);
    newCollectionIdList.push_back(detail.get_collection_id);
    return;
  }
  std::optional<std::string> icon;
  std::int32_t amount = 0;
  switch (static_cast<UserAssetsTypeGroupByTier>(detail.return_type)) {
    case UserAssetsTypeGroupByTier::None:
      break;
    case UserAssetsTypeGroupByTier::Coin:
      icon = "icon_coin";
      amount = detail.return_coin;
      totalCoin += amount;
      break;
    case UserAssetsTypeGroupByTier::Ticket:
      icon = "icon_bingocoin";
      amount = detail.return_ticket;
      totalTicket += amount;
      break;
    default: {
      // Each position is an item kind and its value a count: {0, 2, 1} shows "icon_skill_2" with
      // the amount 3, the sum over all kinds.
      const std::vector<std::int32_t> items =
          detail.return_item.value_or(std::vector<std::int32_t>{});
      icon = GetItemSprite(items);
      amount = std::accumulate(items.begin(), items.end(), 0);
      totalItem += amount;
      break;
    }
  }
  node.SetOverLap(icon, amount);
  overlapGetCollectionNodeList.emplace_back(node);
}

std::optional<std::string> CollectionReward::GetItemSprite(const std::vector<std::int32_t>& items) {
  for (std::size_t kind = 0; kind < items.size(); ++kind) {
    if (items[kind] > 0) return PlaceholderText::Fill("icon_skill_{0}", std::to_string(kind + 1));
  }
  return std::nullopt;
}

void CollectionReward::TapToCollect() {
  // Further taps while the box closes must not start a second routine.
  if (m_IsCollecting) return;
  m_IsCollecting = true;
  StartRoutine(CollectRoutine());
}

engine::Task<> CollectionReward::CollectRoutine() {
  // Started before the wait below, which looks at whatever state the box is in and could otherwise
  // end on the finished opening.
  if (engine::Animator* box = treasureBoxAnimator.Get())
    box->Play("ResultNewCollectionMoveAnimation", 0.0f);
  for (const auto& node : overlapGetCollectionNodeList) {
    if (GetCollectionNode* live = node.Get()) live->PlayOverlapCloseAnimator();
  }
  co_await WaitForTheBox();
  if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
  m_End = true;
}

}  // namespace Orvessa::Result
