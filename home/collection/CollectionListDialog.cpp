/*
 * Fills the slots for one stage and account, opens the dialog, and after a game flies the new
 * pieces into place. The stage form of Open and PlayGetCollection both lead to SetAndOpenDialog,
 * which calls Set, opens, and enables the pictures once the open animation has ended. FlyIn
 * surrounds that with the flying pieces and passes them to MoveToDestination, which pairs them
 * with slots by sprite name and raises the count Set stored. These routines run across frames, so
 * they hold references and check them again after waits.
 */
#include "home/collection/CollectionListDialog.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <cmath>
#include "engine/core/Engine.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Transform.h"
#include "foundation/controls/ReusedRows.h"
#include "foundation/controls/ScrollSets.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/util/PlaceholderText.h"
#include "game/result/GetCollectionNode.h"
#include "home/HandOver.h"
#include "home/HomeManager.h"
#include "home/collection/CollectionItem.h"

namespace Orvessa::Home {
namespace {

// A stage without a row throws instead of passing as a stage with zero pieces.
int CollectionNumOf(int stageId) {
  const wire::Ptr<MstStageDto> stage = GameData::GetStage(stageId);
  if (!stage) throw std::runtime_error("no stage row for stage " + std::to_string(stageId));
  return stage->collection_num;
}

// Until the dialog's open animation has ended; ends the caller when the dialog goes.
engine::Task<> UntilOpenEnded(engine::Ref<Dialog> dialog) {
  co_await engine::WaitUntil([dialog] {
    if (!dialog) throw engine::TaskCanceled();
    return dialog->IsOpenEnd();
  });
}

}  // namespace

void CollectionListDialog::Set(int stageId, const UserDto& userDto) {
  // Hiding every slot first means that going from a stage of 12 pieces to one of 9 leaves the last
  // three hidden.
  ReusedRows::HideAll(cloneList);
  const int total = CollectionNumOf(stageId);
  int owned = 0;
  // This follows the same stage rule as CollectionItem::Set, so the count agrees with the locks: a
  // past stage counts in full, the current one by the account's list, a later one as 0.
  if (stageId < userDto.current_stage) {
    owned = total;
  } else if (stageId == userDto.current_stage) {
    owned = static_cast<int>(userDto.GetCollectionList().size());
  }
  // Pieces are numbered from 1 and slots from 0, so piece 1 sits in slot 0.
  for (int piece = 1; piece <= total; ++piece) {
    CollectionItem* item =
        ReusedRows::At(cloneList, static_cast<size_t>(piece - 1), makeCollectionItem);
    if (!item) continue;
    item->GetGameObject().SetActive(true);
    item->Set(stageId, piece, userDto);
  }
  if (engine::Label* title = stageNumText.Get()) {
    title->SetText(PlaceholderText::Fill(Localization::GetText("stege_num_collection"),
                                         std::to_string(stageId)));
  }
  currentShowCollectionNum = owned;
  ShowCount(total);
}

void CollectionListDialog::ShowCount(int total) {
  if (engine::Label* count = collectNumText.Get())
    count->SetText(std::to_string(currentShowCollectionNum) + " / " + std::to_string(total));
}

engine::Task<> CollectionListDialog::SetAndOpenDialog(int stageId,
                                                      std::shared_ptr<UserDto> userDto) {
  const engine::Ref<CollectionListDialog> self(*this);
  Set(stageId, *userDto);
  DialogWrapper::Open();
  co_await UntilOpenEnded(dialog);
  CollectionListDialog* live = self.Get();
  if (!live) co_return;
  // Set left the pictures of missing pieces disabled. From here they lie ready under their locks,
  // so an opening lock uncovers the picture.
  for (const auto& slot : live->cloneList) {
    if (CollectionItem* item = slot.Get()) item->ActivateCollectionImage();
  }
}

void CollectionListDialog::Open(int stageId, const std::shared_ptr<UserDto>& userDto) {
  if (!userDto) return;
  // A fly-in hides the close button and shows the flying layer; a plain open puts both back, since
  // the same dialog serves both.
  SetActive(getCollectionObj, false);
  SetActive(closeButton, true);
  engine::Forget(SetAndOpenDialog(stageId, userDto));
}

void CollectionListDialog::Close() { DialogWrapper::Close(); }

void CollectionListDialog::PlayGetCollection(std::vector<int> newCollections) {
  engine::Forget(FlyIn(engine::Ref<CollectionListDialog>(*this), std::move(newCollections)));
}

engine::Task<> CollectionListDialog::FlyIn(engine::Ref<CollectionListDialog> self,
                                           std::vector<int> pieces) {
  CollectionListDialog* list = self.Get();
  if (!list) co_return;
  // The earlier account is checked before anything on screen changes, so a failure here leaves the
  // dialog as it was.
  const std::shared_ptr<UserDto> preUser = HandOver::PreUserDto();
  if (!preUser) throw std::runtime_error("the fly-in needs the account from before the game");
  SetActive(list->closeButton, false);
  std::vector<engine::Ref<Result::GetCollectionNode>> nodes;
  HomeManager* home = HomeManager::Instance();
  for (const int piece : pieces) {
    // Without a maker no pieces are built, but the grid still opens and closes.
    if (!list->makeCollectionNode) break;
    const std::string name = CollectionItem::SpriteName(GameData::UserDto()->current_stage, piece);
    Result::GetCollectionNode& node = list->makeCollectionNode();
    node.Set(name);
    if (auto* picture = node.GetGameObject().GetComponent<engine::Image>(); picture && home)
      picture->SetSprite(home->GetSprite(AtlasType::Collection, name));
    nodes.emplace_back(node);
  }
  // The last piece won flies first.
  std::reverse(nodes.begin(), nodes.end());
  // The account from before the game makes the new pieces start locked and uncounted. The task is
  // not awaited, so the flying layer can be shown while the dialog is still opening.
  engine::Forget(list->SetAndOpenDialog(preUser->current_stage, preUser));
  SetActive(list->getCollectionObj, true);
  co_await UntilOpenEnded(list->dialog);
  if (!self) co_return;
  SetActive(self->filter, true);
  co_await self->MoveToDestination(std::move(nodes), preUser->current_stage);
  if (!self) co_return;
  self->Close();
  // The wait keeps its own reference to the dialog because this component may go while the close
  // animation runs.
  const engine::Ref<Dialog> closing = self->dialog;
  co_await engine::WaitUntil([closing] {
    if (!closing) throw engine::TaskCanceled();
    return closing->IsCloseEnd();
  });
  if (self) SetActive(self->filter, false);
}

engine::Task<> CollectionListDialog::MoveToDestination(
    std::vector<engine::Ref<Result::GetCollectionNode>> nodes, int stageId) {
  const engine::Ref<CollectionListDialog> self(*this);
  const int total = CollectionNumOf(stageId);
  for (const auto& node : nodes) {
    if (!self) throw engine::TaskCanceled();
    if (!node) continue;
    // The loop walks a copy because a Set during one of the waits below may add to cloneList,
    // which would invalidate iterators into it.
    const std::vector<engine::Ref<CollectionItem>> slots = self->cloneList;
    for (const auto& slot : slots) {
      if (!slot || !node || slot->CollectionName() != node->CollectionName()) continue;
      if (engine::ScrollRect* scroll = self->scrollRect.Get()) {
        co_await VerticalScrollSet::ScrollToCentering(*scroll, slot->GetGameObject(),
                                                      self->scrollTime);
      }
      if (!self) throw engine::TaskCanceled();
      // The pause comes after the scroll so that the slot's position is settled before the flight
      // starts.
      co_await engine::Delay(self->intervalAfterScroll);
      if (!self || !node || !slot) throw engine::TaskCanceled();
      node->PlayFitInAnimator();
      SoundManager::PlaySe("se_collection_move");
      co_await Move(engine::Ref<engine::GameObject>(node->GetGameObject()),
                    engine::Ref<engine::GameObject>(slot->GetGameObject()), self->moveTime);
      if (!self || !slot) throw engine::TaskCanceled();
      // The count rises on landing, before the lock opens: 3 / 12 becomes 4 / 12.
      ++self->currentShowCollectionNum;
      self->ShowCount(total);
      co_await slot->ReleaseLock();
    }
  }
}

engine::Task<> CollectionListDialog::Move(engine::Ref<engine::GameObject> current,
                                          engine::Ref<engine::GameObject> target, float moveTime) {
  // Looks the transform up afresh at each use and cancels the move if either object is gone.
  const auto transformOf = [](const engine::Ref<engine::GameObject>& object) {
    engine::Transform* transform = object ? engine::Transform::Of(*object) : nullptr;
    if (!transform) throw engine::TaskCanceled();
    return transform;
  };
  const engine::Time& time = engine::Engine::Current().GetTime();
  const engine::Vector3 start = transformOf(current)->Position();
  const engine::Vector3 end = transformOf(target)->Position();
  const engine::Vector3 span = end - start;
  const float distance = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
  // A distance of 500, a moveTime of 5 and a first frame of 0.02 seconds give a step of 2. A
  // moveTime of 0 or less makes the step the whole distance, so the first pass lands.
  const float step = moveTime > 0 ? distance * (time.DeltaTime() / moveTime) : distance;
  float timer = 0.0f;
  while (true) {
    engine::Transform* moving = transformOf(current);
    // The goal is read every frame, so a target that shifts during the flight is still followed.
    const engine::Vector3 goal = transformOf(target)->Position();
    const engine::Vector3 left = goal - moving->Position();
    const float remaining = std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z);
    // Landing when the rest fits in one step prevents overshoot, and also keeps a remaining
    // distance of 0 out of the division.
    moving->SetPosition(remaining <= step ? goal : moving->Position() + left * (step / remaining));
    co_await engine::NextFrame();
    timer += engine::Engine::Current().GetTime().DeltaTime();
    // The step does not adapt to later frame times. In the example above, frames slowing to 0.04
    // seconds cover only about half the way in 5 seconds, and this jump closes the gap.
    if (timer > moveTime) {
      transformOf(current)->SetPosition(transformOf(target)->Position());
      co_return;
    }
  }
}

}  // namespace Orvessa::Home
