#pragma once
// The rivals' three small cards on the game screen: each frame of play it chooses the card of
// each slot (most reaches, most daubs, fewest daubs) and refreshes the views. A game without
// rival cards leaves it hidden.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/EnemyCardChoice.h"
#include "game/rules/RandomSource.h"

namespace Orvessa {

class EnemyCardNode;

class EnemyCardDisplay final : public engine::Component {
public:
  std::array<engine::Ref<EnemyCardNode>, Game::kEnemyCardSlots> enemyCardNodes;

  // After the rivals are dealt: builds the views' squares and shows the display, or, without a
  // rival card, keeps it hidden and says so once. `seed` starts the display's own draws.
  void Initialize(const std::vector<Game::Enemy>& enemies, std::uint64_t seed);
  // Every frame of play, after the rivals' registration step.
  void UpdateCardDisplay(const std::vector<Game::Enemy>& enemies);

  const Game::EnemyCardChoice& Choice() const { return m_Choice; }
  bool IsShown() const { return m_Shown; }

private:
  EnemyCardNode* NodeOf(int slot) const;

  Game::EnemyCardChoice m_Choice;
  Game::SeededRandom m_Random{0};
  bool m_Shown = false;
};

}  // namespace Orvessa
