#pragma once

#include <array>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class Dialog;

namespace Orvessa {
class GetItemNode;
}

namespace Orvessa::Home {

// The stage-clear dialog: the stage's rewards (bingo coins, items, coins; an amount of 0 shows
// no entry) and the button to the next stage.
class StageClearDialog : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  // One reward entry per kind, in the order bingo coins, items, coins, with their icons.
  std::array<engine::Ref<GetItemNode>, 3> getItemNodes;
  std::array<engine::SpritePtr, 3> sprites;

  // Ends once the open animation has played.
  engine::Task<> Open(int getTicket, int getItem, int getCoin);
  // Ends once the close animation has played.
  engine::Task<> Close();
};

}  // namespace Orvessa::Home
