/*
 * Keeps one small card in step with a rival's card and animates the change to another. Set redraws
 * at once while the card stays the same and has no bingo; otherwise it starts SetRoutine, which
 * plays the bingo state, the way out and the way in as needed and then draws the new card.
 * m_Current is the card on screen, and m_AnimationPlaying marks the view as busy until the routine
 * is nearly done.
 */
#include "game/EnemyCardNode.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/EnemyCardBlock.h"
#include "game/GamePalette.h"

namespace Orvessa {
namespace {

constexpr float kSquare = 11.0f;
constexpr float kPitch = 12.0f;

}  // namespace

// The squares become siblings of enemyCardBlock, which is hidden at the end. SetCardBlocks has
// nothing to fill before this has run.
void EnemyCardNode::GenerateBlocks() {
  engine::GameObject* square = enemyCardBlock.Get();
  engine::GameObject* parent = square ? square->Parent() : nullptr;
  if (!parent) return;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      // The grid is centred on the parent: row 0, column 0 lies at (-24, 24) and row 4, column 4
      // at (24, -24). The pitch of 12 leaves a gap of 1 between squares.
      const engine::Vector2 at{kPitch * static_cast<float>(c - 2),
                               kPitch * static_cast<float>(2 - r)};
      engine::GameObject& object = SceneBuilding::MakeElement(
          *parent, "Block_" + std::to_string(r) + "_" + std::to_string(c),
          engine::RectLayout::Centred(at, {kSquare, kSquare}));
      SceneBuilding::AddImage(object, GamePalette::kRivalSquare).SetRaycastTarget(false);
      engine::GameObject& hole =
          SceneBuilding::MakeElement(object, "Hole", engine::RectLayout::Stretch());
      SceneBuilding::AddImage(hole, GamePalette::kRivalHole).SetRaycastTarget(false);
      hole.SetActive(false);
      EnemyCardBlock& block = object.AddComponent<EnemyCardBlock>();
      block.holeImage = engine::Ref<engine::GameObject>(hole);
      m_Blocks[static_cast<std::size_t>(r * 5 + c)] = engine::Ref<EnemyCardBlock>(block);
    }
  }
  square->SetActive(false);
}

void EnemyCardNode::SetCardBlocks(const Game::Enemy::Holes& holes) {
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (EnemyCardBlock* block = m_Blocks[static_cast<std::size_t>(r * 5 + c)].Get())
        block->SetHole(holes[r][c]);
    }
  }
}

const Game::Enemy* EnemyCardNode::Find(const std::vector<Game::Enemy>& enemies, int userId) {
  for (const Game::Enemy& enemy : enemies) {
    if (enemy.UserID() == userId) return &enemy;
  }
  return nullptr;
}

void EnemyCardNode::Set(const Game::EnemyCardIdentifier& card,
                        const std::vector<Game::Enemy>& enemies) {
  const Game::Enemy* enemy = Find(enemies, card.userId);
  // Without a card, its rival or a valid index, the view stays as it is.
  if (card.IsEmpty() || !enemy || card.cardIndex >= enemy->CardCount()) return;
  const Game::Enemy* shown = m_Current ? Find(enemies, m_Current->userId) : nullptr;
  // This asks about the card on screen, not the incoming one. With no current card, shown is null
  // and m_Current is not dereferenced.
  const bool bingo = shown && shown->BingoFlag(m_Current->cardIndex);
  const bool change = m_Current && !m_Current->Equals(card);
  if (!bingo && !change) {
    Show(card, *enemy);  // the same card: kept current with every daub
    return;
  }
  // Raised before the routine starts, so the display's next update already sees the slot as busy.
  m_AnimationPlaying = true;
  // The routine uses this pointer in later frames, so the vector has to outlive it.
  StartRoutine(SetRoutine(card, &enemies));
}

engine::Task<> EnemyCardNode::SetRoutine(Game::EnemyCardIdentifier card,
                                         const std::vector<Game::Enemy>* enemies) {
  const Game::Enemy* shown = Find(*enemies, m_Current->userId);
  if (shown && shown->BingoFlag(m_Current->cardIndex)) {
    auto bingo = PlayToEnd(kBingo);
    co_await bingo;
  }
  // After a bingo on a card that stays, the way out and in is skipped and the card is only
  // redrawn.
  if (!m_Current->Equals(card)) {
    auto out = PlayToEnd(kOut);
    co_await out;
    m_Played.emplace_back(kIn);
    // The way in is started but not awaited, so the new card is drawn below while it comes in.
    if (engine::Animator* animator = inOutAnimator.Get()) animator->Play(kIn, 0.0f);
  }
  m_AnimationPlaying = false;
  // The rival is looked up again by its id, because a pointer found before the waits could be
  // stale by now.
  if (const Game::Enemy* enemy = Find(*enemies, card.userId)) Show(card, *enemy);
}

engine::Task<> EnemyCardNode::PlayToEnd(const char* state) {
  m_Played.emplace_back(state);
  engine::Animator* animator = inOutAnimator.Get();
  // Without an animator or this state the task ends at once and SetRoutine carries on; the name
  // has still been added to m_Played.
  if (!animator || !animator->HasState(state)) co_return;
  animator->Play(state, 0.0f);
  // Gives the animator a frame to enter the state; before that, its state info could still
  // describe the previous one, already at 1.
  co_await engine::NextFrame();
  // A normalized time of 1 is one full run. The wait also ends when the view is gone or hidden,
  // since the animation might then never get there.
  co_await engine::WaitUntil([handle = engine::Ref<engine::Animator>(*animator),
                              object = engine::Ref<engine::GameObject>(GetGameObject())] {
    const engine::Animator* live = handle.Get();
    const engine::GameObject* view = object.Get();
    return !live || !view || !view->IsActiveInHierarchy() ||
           live->CurrentStateInfo().normalizedTime >= 1.0f;
  });
}

void EnemyCardNode::Show(const Game::EnemyCardIdentifier& card, const Game::Enemy& enemy) {
  // The next Set compares against this card to tell a change from a refresh.
  m_Current = card;
  if (engine::Label* name = userName.Get()) name->SetText(enemy.Name());
  if (engine::GameObject* reach = reachObj.Get()) {
    const bool hasReach = !enemy.ReachNum(card.cardIndex).empty();
    if (reach->IsActiveSelf() != hasReach) reach->SetActive(hasReach);
  }
  if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
  SetCardBlocks(enemy.Hole(card.cardIndex));
}

}  // namespace Orvessa
