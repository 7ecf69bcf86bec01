#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"

namespace engine {
class Button;
class Image;
class UIGreyOut;
}  // namespace engine

namespace Orvessa::Home {

class CollectionListDialog;
class StageInfoView;

// One row of the stage list: its stage's picture, label and meter, and its lock: the stages up
// to the player's are open (the current one greyed while incomplete), the next one is locked
// and greyed, the ones after it also filtered.
class StageConfirmationButton : public engine::Component {
public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::GameObject> lockFilter;
  engine::Ref<engine::UIGreyOut> uIEffect;
  engine::Ref<CollectionListDialog> collectionListDialog;
  engine::Ref<StageInfoView> stageInfoView;
  engine::Ref<engine::Image> bg;
  int stageId = 0;

  void Initialize(int stage);
  void OnClick();
};

// The list of every master stage; its rows are made once and reused at every opening.
class StageListDialog : public DialogWrapper {
public:
  // Makes the next row under the list (the scene's copy of its row template).
  std::function<StageConfirmationButton&()> makeRow;
  std::vector<engine::Ref<StageConfirmationButton>> createdButtons;

  void Open() override;
};

}  // namespace Orvessa::Home
