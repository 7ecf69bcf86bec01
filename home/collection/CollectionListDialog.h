#pragma once
// The collection grid of one stage: every piece in its slot, owned ones as pictures and
// missing ones behind a lock, with the owned count. After a game that won pieces it plays the
// fly-in: the grid opens as the stage stood before the game, each new piece (the last won
// first) is scrolled to, flies into its slot, the count ticks up and the slot's lock opens, and
// the grid closes. Slots made once are reused by position and the surplus hidden.
// Main thread only; the waits end when the dialog is destroyed.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/dialog/DialogWrapper.h"
#include "records/account/UserDto.h"

namespace engine {
class Label;
class ScrollRect;
}  // namespace engine

namespace Orvessa::Result {
class GetCollectionNode;
}

namespace Orvessa::Home {

class CollectionItem;

class CollectionListDialog final : public DialogWrapper {
public:
  // Scene settings. `makeCollectionItem` and `makeCollectionNode` are the scene's copies of
  // the slot and flying-piece templates, made under the templates' parents.
  std::function<CollectionItem&()> makeCollectionItem;
  std::function<Result::GetCollectionNode&()> makeCollectionNode;
  engine::Ref<engine::Label> stageNumText;
  engine::Ref<engine::Label> collectNumText;
  engine::Ref<engine::GameObject> getCollectionObj;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> filter;
  float scrollTime = 0.5f;
  int intervalAfterScroll = 100;  // milliseconds
  float moveTime = 5.0f;

  std::vector<engine::Ref<CollectionItem>> cloneList;
  int currentShowCollectionNum = 0;

  using DialogWrapper::Open;
  // Opens the grid of a stage (1 to the account's current stage) for an account.
  void Open(int stageId, const std::shared_ptr<UserDto>& userDto);
  // Plays the fly-in of the pieces of the current stage won in the last game, then closes;
  // needs the account from before the game. Returns at once; a failure is logged.
  void PlayGetCollection(std::vector<int> newCollections);
  void Close() override;

  // Fills the grid at once.
  void Set(int stageId, const UserDto& userDto);
  engine::Task<> SetAndOpenDialog(int stageId, std::shared_ptr<UserDto> userDto);
  // Moves `current` in world space toward `target` by one fixed step a frame (the distance at
  // the start over `moveTime`, scaled by the first frame's time) and puts it on the target
  // once `moveTime` has passed.
  static engine::Task<> Move(engine::Ref<engine::GameObject> current,
                             engine::Ref<engine::GameObject> target, float moveTime);

private:
  static engine::Task<> FlyIn(engine::Ref<CollectionListDialog> self, std::vector<int> pieces);
  engine::Task<> MoveToDestination(std::vector<engine::Ref<Result::GetCollectionNode>> nodes,
                                   int stageId);
  void ShowCount(int total);
};

}  // namespace Orvessa::Home
