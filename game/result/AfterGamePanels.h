#pragma once
// Builds the after-game panels the home screen shows: the level-up dialog and the collection
// reward with its two piece templates, each control bound to its operation.

namespace engine {
class GameObject;
}  // namespace engine

namespace Orvessa {
class UserAssetsEffect;
}  // namespace Orvessa

namespace Orvessa::Result {

class CollectionReward;
class LevelUpDialog;

namespace AfterGamePanels {

struct Panels {
  LevelUpDialog& levelUp;
  CollectionReward& collectionReward;
};
// Their gain effects play into the screen's counters through `effect`.
Panels Build(engine::GameObject& canvas, UserAssetsEffect& effect);

}  // namespace AfterGamePanels
}  // namespace Orvessa::Result
