#pragma once
// Builds the after-game panels the home screen shows: the level-up dialog and the collection
// reward with its two piece templates, each control bound to its operation.

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa::Result {

class CollectionReward;
class LevelUpDialog;

namespace AfterGamePanels {

struct Panels {
  LevelUpDialog& levelUp;
  CollectionReward& collectionReward;
};
Panels Build(engine::GameObject& canvas);

}  // namespace AfterGamePanels
}  // namespace Orvessa::Result
