#pragma once
// One of the three small rival card views: the rival's name and icon, the 25 squares with their
// daubs and the reach marker. A change of card plays "EnemyCardNode_Out" and then
// "EnemyCardNode_In"; a shown card that got its bingo first plays "EnemyCardNode_Bingo" to its end.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/rules/Enemy.h"
#include "game/rules/EnemyCardChoice.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

class EnemyCardBlock;

class EnemyCardNode final : public engine::Component {
public:
  static constexpr const char* kIn = "EnemyCardNode_In";
  static constexpr const char* kOut = "EnemyCardNode_Out";
  static constexpr const char* kBingo = "EnemyCardNode_Bingo";

  engine::Ref<engine::Label> userName;
  engine::Ref<engine::Image> userIcon;
  engine::Ref<engine::GameObject> reachObj;
  engine::Ref<engine::Animator> inOutAnimator;
  engine::Ref<engine::GameObject>
      enemyCardBlock;  // the template square; its parent lays the squares out
  Game::EnemyCardType EnemyCardShowType = Game::EnemyCardType::MostReaches;

  // The 25 squares, row by row, from the template.
  void GenerateBlocks();
  // Shows a card (over frames when an animation plays first); `enemies` must outlive the view.
  void Set(const Game::EnemyCardIdentifier& card, const std::vector<Game::Enemy>& enemies);
  void SetCardBlocks(const Game::Enemy::Holes& holes);

  bool AnimationPlaying() const { return m_AnimationPlaying; }
  const std::optional<Game::EnemyCardIdentifier>& Current() const { return m_Current; }
  // The animator states played so far, oldest first (what a test reads of the sequence).
  const std::vector<std::string>& PlayedStates() const { return m_Played; }

private:
  engine::Task<> SetRoutine(Game::EnemyCardIdentifier card,
                            const std::vector<Game::Enemy>* enemies);
  engine::Task<> PlayToEnd(const char* state);
  void Show(const Game::EnemyCardIdentifier& card, const Game::Enemy& enemy);
  static const Game::Enemy* Find(const std::vector<Game::Enemy>& enemies, int userId);

  std::array<engine::Ref<EnemyCardBlock>, 25> m_Blocks;
  std::optional<Game::EnemyCardIdentifier> m_Current;
  std::vector<std::string> m_Played;
  bool m_AnimationPlaying = false;
};

}  // namespace Orvessa
