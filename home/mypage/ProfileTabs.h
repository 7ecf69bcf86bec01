#pragma once
// The my page's first two tabs: the player's stock of each item, and the play statistics
// (stages cleared, cards played, bingos), each read from the cached account when the tab is
// prepared.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace Orvessa::Home {

// One item's row: "×{0}" with its paid and free stock together.
class ItemDetail final : public engine::Component {
public:
  int id = 1;  // the item number, 1 to 9
  engine::Ref<engine::Label> numText;

  void Initialize();
};

class ItemTab final : public engine::Component {
public:
  std::vector<engine::Ref<ItemDetail>> items;

  void Initialize();
};

class DataTab final : public engine::Component {
public:
  engine::Ref<engine::Label> clearedStageNumText;
  engine::Ref<engine::Label> totalCardNumText;
  engine::Ref<engine::Label> totalBingoNumText;

  void Initialize();
};

}  // namespace Orvessa::Home
