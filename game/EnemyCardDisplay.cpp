/*
 * Picks a card for each slot and hands it to that slot's view. Initialize builds the squares and
 * sets m_Shown only if the rivals hold at least one card; until then UpdateCardDisplay does
 * nothing. Each update first notes which views are animating, then lets m_Choice decide with that
 * knowledge, and last passes the choices on.
 */
#include "game/EnemyCardDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/EnemyCardNode.h"

namespace Orvessa {

void EnemyCardDisplay::Initialize(const std::vector<Game::Enemy>& enemies, std::uint64_t seed) {
  m_Random = Game::SeededRandom(seed);
  int cards = 0;
  for (const Game::Enemy& enemy : enemies) cards += enemy.CardCount();
  if (cards == 0) {
    engine::Log::Info(
        "EnemyCardDisplay: no rival card in this game; the rivals' cards stay hidden");
    return;
  }
  for (const auto& node : enemyCardNodes) {
    if (EnemyCardNode* view = node.Get()) view->GenerateBlocks();
  }
  GetGameObject().SetActive(true);
  m_Shown = true;
}

EnemyCardNode* EnemyCardDisplay::NodeOf(int slot) const {
  for (const auto& node : enemyCardNodes) {
    EnemyCardNode* view = node.Get();
    // The view's own type decides its slot, so the order of enemyCardNodes does not matter.
    if (view && static_cast<int>(view->EnemyCardShowType) == slot) return view;
  }
  return nullptr;
}

void EnemyCardDisplay::UpdateCardDisplay(const std::vector<Game::Enemy>& enemies) {
  if (!m_Shown) return;
  std::array<bool, Game::kEnemyCardSlots> busy{};
  for (int slot = 0; slot < Game::kEnemyCardSlots; ++slot) {
    const EnemyCardNode* view = NodeOf(slot);
    busy[static_cast<std::size_t>(slot)] = view && view->AnimationPlaying();
  }
  const Game::EnemyCardChoice::Update update = m_Choice.UpdateCardDisplay(enemies, m_Random, busy);
  for (int slot = 0; slot < Game::kEnemyCardSlots; ++slot) {
    const auto& show = update.show[static_cast<std::size_t>(slot)];
    // A slot without a choice in this update keeps what it shows.
    if (EnemyCardNode* view = NodeOf(slot); view && show) view->Set(*show, enemies);
  }
  if (update.noCard) engine::Log::Debug("カードない");
}

}  // namespace Orvessa
