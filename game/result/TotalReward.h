#pragma once
// The last panel of the result screen: the game's total exp, coins, bingo coins and collection
// pieces (the bonus piece left out of the count and shown by its marker instead).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace Orvessa::Result {

class TotalReward final : public engine::Component {
public:
  engine::Ref<engine::Label> totalGetExp;
  engine::Ref<engine::Label> totalGetCoin;
  engine::Ref<engine::Label> totalTicket;
  engine::Ref<engine::Label> totalCollectionNum;
  engine::Ref<engine::GameObject> bonusObj;

  // Fills the panel from GameManager::ResultDataUtility and shows it.
  void Show();
};

}  // namespace Orvessa::Result
