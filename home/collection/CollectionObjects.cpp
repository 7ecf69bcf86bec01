/*
 * Builds the collection dialog's objects in code and connects them to a CollectionListDialog.
 * Build lays out the panel, but creates no slots or flying pieces itself: it stores two makers
 * that the dialog calls as it needs them. The animation functions supply the lock and landing
 * clips; the lock's state names come from CollectionItem, which plays them by name and waits for
 * the unlock state to finish.
 */
#include "home/collection/CollectionObjects.h"

#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/scenes/Palette.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/result/GetCollectionNode.h"
#include "home/HomeManager.h"
#include "home/collection/CollectionItem.h"
#include "home/collection/CollectionListDialog.h"
#include "home/lists/ScrollList.h"

namespace Orvessa::Home::CollectionObjects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

constexpr float kCell = 136;
constexpr Color kSlot = Palette::ListRow;
constexpr Color kLock{0.20f, 0.22f, 0.30f, 1.0f};
constexpr Color kLockMark{1.0f, 0.84f, 0.25f, 1.0f};

// The lock's states: at rest, and opening (it fades and grows, then is gone).
std::shared_ptr<const engine::AnimatorController> LockAnimation() {
  // The idle curves are constant but needed: playing them writes alpha and scale back to 1 on a
  // lock that an earlier unlock left faded and enlarged.
  auto idle = std::make_shared<engine::AnimationClip>();
  idle->name = CollectionItem::kIdleState;
  idle->length = 0.1f;
  idle->curves = {{"", "alpha", {{0, 1}, {0.1f, 1}}},
                  {"", "scale.x", {{0, 1}, {0.1f, 1}}},
                  {"", "scale.y", {{0, 1}, {0.1f, 1}}}};
  auto unlock = std::make_shared<engine::AnimationClip>();
  unlock->name = CollectionItem::kUnlockState;
  unlock->length = 0.5f;
  // The lock ends fully transparent at 1.4 times its size. Its object stays active, so it is the
  // alpha of 0 that uncovers the picture.
  unlock->curves = {{"", "alpha", {{0, 1}, {0.5f, 0}}},
                    {"", "scale.x", {{0, 1}, {0.5f, 1.4f}}},
                    {"", "scale.y", {{0, 1}, {0.5f, 1.4f}}}};
  return std::make_shared<const engine::AnimatorController>(
      "CollectionLock",
      std::vector<engine::AnimatorState>{{CollectionItem::kIdleState, idle, 1.0f},
                                         {CollectionItem::kUnlockState, unlock, 1.0f}},
      CollectionItem::kIdleState);
}

// The flying piece's one state: it settles into the slot's size as it lands.
std::shared_ptr<const engine::AnimatorController> FitInAnimation() {
  auto fitIn = std::make_shared<engine::AnimationClip>();
  fitIn->name = "CollectionDialog_CollectionFitIn Animation";
  fitIn->length = 0.5f;
  // The piece shrinks from 1.6 times its size to normal: with a side of 136 - 12 = 124, from 198.4
  // down to 124.
  fitIn->curves = {{"", "scale.x", {{0, 1.6f}, {0.5f, 1}}},
                   {"", "scale.y", {{0, 1.6f}, {0.5f, 1}}}};
  return std::make_shared<const engine::AnimatorController>(
      "CollectionFitIn", std::vector<engine::AnimatorState>{{fitIn->name, fitIn, 1.0f}},
      fitIn->name);
}

CollectionItem& MakeSlot(GameObject& content) {
  GameObject& slot = SceneBuilding::MakeElement(content, "CollectionItem", RectLayout::Stretch());
  SceneBuilding::AddImage(slot, kSlot);
  auto& item = slot.AddComponent<CollectionItem>();
  // The picture is made before the lock so that the lock is drawn over it.
  GameObject& picture = SceneBuilding::MakeElement(
      slot, "CollectionImage", RectLayout::Centred({0, 0}, {kCell - 12, kCell - 12}));
  item.collectionImage = &SceneBuilding::AddImage(picture, Color::White());
  GameObject& lock = SceneBuilding::MakeElement(slot, "Lock", RectLayout::Stretch());
  // The group gives the alpha curve one value that fades the lock's plate and its mark together.
  lock.AddComponent<engine::CanvasGroup>();
  SceneBuilding::AddImage(lock, kLock);
  GameObject& mark =
      SceneBuilding::MakeElement(lock, "Mark", RectLayout::Centred({0, 0}, {44, 44}));
  SceneBuilding::AddImage(mark, kLockMark);
  // The animator sits on the lock itself because the clips' empty paths address the animator's own
  // object.
  auto& animator = lock.AddComponent<engine::Animator>();
  animator.SetController(LockAnimation());
  item.lockObj = &lock;
  item.lockAnimator = &animator;
  // A new slot starts hidden; CollectionListDialog::Set activates the ones the stage needs.
  slot.SetActive(false);
  return item;
}

Result::GetCollectionNode& MakeFlyingPiece(GameObject& layer) {
  // The size equals that of a slot's picture, so the piece covers it exactly once landed at normal
  // scale.
  GameObject& piece = SceneBuilding::MakeElement(
      layer, "GetCollectionNode", RectLayout::Centred({0, 0}, {kCell - 12, kCell - 12}));
  SceneBuilding::AddImage(piece, Color::White());
  auto& node = piece.AddComponent<Result::GetCollectionNode>();
  auto& animator = piece.AddComponent<engine::Animator>();
  animator.SetController(FitInAnimation());
  // Kept off so that the landing animation does not start as soon as the piece is made.
  animator.SetEnabled(false);
  node.fitInAnimator = &animator;
  return node;
}

}  // namespace

CollectionListDialog& Build(GameObject& canvas, HomeManager& manager) {
  auto parts =
      SceneBuilding::MakeDialog(canvas, "CollectionListDialog", DialogAnimation::A, {660, 1040});
  auto& list = SceneBuilding::AddWrapper<CollectionListDialog>(parts);
  // The title starts empty because Set writes the stage number into it on each fill.
  list.stageNumText = &SceneBuilding::AddTitle(parts, "");
  list.collectNumText =
      &SceneBuilding::MakeLabel(parts.panel, "CollectNum", RectLayout::Centred({0, 390}, {400, 50}),
                                {.fontSize = Palette::Type::Message, .color = Palette::Ink});
  // Four cells fit the width: 4 * 136 + 3 * 14 between them + 2 * 14 at the edges = 614 of 620.
  ScrollList::Parts grid = ScrollList::Make(
      parts.panel, RectLayout::Centred({0, -20}, {620, 740}),
      {.columns = 4, .cellSize = {kCell, kCell}, .spacing = {14, 14}, .padding = 14});
  list.scrollRect = &grid.scrollRect;
  const engine::Ref<GameObject> content(grid.content);
  // The maker outlives this function, so it captures a reference to the content and not the local
  // `grid`. The content must still exist when a slot is made.
  list.makeCollectionItem = [content]() -> CollectionItem& { return MakeSlot(*content.Get()); };

  // Sibling order matters: the filter follows the grid and precedes the flying layer, so it dims
  // the slots but not the pieces above them.
  GameObject& filter = SceneBuilding::MakeElement(parts.panel, "Filter", RectLayout::Stretch());
  SceneBuilding::AddImage(filter, {0, 0, 0, 0.25f});
  filter.SetActive(false);
  list.filter = &filter;
  GameObject& layer =
      SceneBuilding::MakeElement(parts.panel, "GetCollectionObj", RectLayout::Stretch());
  layer.SetActive(false);
  list.getCollectionObj = &layer;
  const engine::Ref<GameObject> layerRef(layer);
  list.makeCollectionNode = [layerRef]() -> Result::GetCollectionNode& {
    return MakeFlyingPiece(*layerRef.Get());
  };
  // The grid's lower edge is at -20 - 370 = -390 and the button's upper edge at -450 + 35 = -415,
  // which leaves 25 between them.
  list.closeButton =
      &SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -450}, {220, 70}))
           .GetGameObject();
  manager.collectionListDialog = &list;
  return list;
}

}  // namespace Orvessa::Home::CollectionObjects
