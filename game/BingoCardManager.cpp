/*
 * Draws one card slot from the rules every frame and lays short banners over it for a bingo or a
 * miss. Init has to bind the manager and the slot first; until then LateUpdate returns early.
 * LateUpdate only reads the card, while PlayBingo and PlayMiss start routines that show a banner,
 * wait and hide it again. The name of the card's parent decides whether the bingo button is
 * visible, both in Init and in ChangeCard.
 */
#include "game/BingoCardManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Transform.h"
#include "foundation/data/GameData.h"
#include "foundation/sound/SoundManager.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/GamePalette.h"

namespace Orvessa {
namespace {

constexpr int kBingoMilliseconds = 1500;
constexpr int kMissMilliseconds = 1000;

bool IsOnFront(const engine::GameObject& card) {
  return card.Parent() && card.Parent()->Name() == BingoCardManager::kFrontParentName;
}

// The bingo button lights up while a bingo can be claimed, with the daub-alert boost or on the
// first stage.
bool HighlightsClaims() {
  // The user record can be absent; then the boost flag alone decides.
  const auto& user = GameData::UserDto();
  return GameManager::DaubAlertFlag() || (user && user->current_stage == 1);
}

}  // namespace

void BingoCardManager::Init(GameManager& manager, int slot, bool isPlayed) {
  m_Manager = engine::Ref<GameManager>(manager);
  m_Slot = slot;
  GetGameObject().SetActive(isPlayed);
  if (engine::GameObject* button = bingoButtonObject.Get())
    button->SetActive(IsOnFront(GetGameObject()));
}

void BingoCardManager::LateUpdate() {
  const GameManager* manager = m_Manager.Get();
  const Game::BingoGame* rules = manager ? manager->Rules() : nullptr;
  // CardAt is reached only with an index the rules hold: m_Slot is -1 before Init, and a slot that
  // is not played can lie past the last card.
  if (!rules || m_Slot < 0 || m_Slot >= rules->CardCount()) return;
  const Game::Card& card = rules->CardAt(m_Slot);
  for (int r = 0; r < Game::Card::kSize; ++r) {
    for (int c = 0; c < Game::Card::kSize; ++c) {
      // Squares are stored row by row: row 2, column 3 is block 13. Block::Show skips a square
      // that looks the same, so calling it every frame costs little.
      if (Block* block = blocks[r * Game::Card::kSize + c].Get()) block->Show(card.At(r, c));
    }
  }
  if (engine::Image* button = bingoButtonImage.Get()) {
    const bool ready = card.CanBingo() && !card.IsEnded() && HighlightsClaims();
    button->SetColor(ready ? GamePalette::kBingoButtonReady : GamePalette::kBingoButton);
  }
  // The badge is touched only when its visibility differs from the card's ended state, so the rank
  // text is written once at the change and not in each frame.
  if (engine::GameObject* badge = rankBadge.Get();
      badge && card.IsEnded() != badge->IsActiveSelf()) {
    badge->SetActive(card.IsEnded());
    if (engine::Label* text = rankingText.Get()) {
      text->SetText("#<size=100>" + std::to_string(card.Rank()) + "</size>");
    }
  }
}

void BingoCardManager::PlayBingo(std::int32_t) {
  SoundManager::PlaySe("se_bingo");
  StartRoutine(BingoPresentation());
}

engine::Task<> BingoCardManager::BingoPresentation() {
  m_PlayBingoEffect = true;
  if (engine::GameObject* banner = bingoBanner.Get()) banner->SetActive(true);
  SoundManager::PlaySe("bingo");
  co_await engine::Delay(kBingoMilliseconds);
  // The banner is looked up again after the wait, because it may have gone in the meantime.
  if (engine::GameObject* banner = bingoBanner.Get()) banner->SetActive(false);
  m_PlayBingoEffect = false;
}

void BingoCardManager::PlayMiss() {
  SoundManager::PlaySe("se_bingomiss");
  StartRoutine(MissPresentation());
}

engine::Task<> BingoCardManager::MissPresentation() {
  if (engine::GameObject* banner = missBanner.Get()) banner->SetActive(true);
  co_await engine::Delay(kMissMilliseconds);
  if (engine::GameObject* banner = missBanner.Get()) banner->SetActive(false);
}

void BingoCardManager::ChangeCard(engine::GameObject* parent) {
  if (!parent) return;
  // A move cuts the bingo display short: flag and banner are cleared here without waiting for the
  // routine's delay to run out.
  m_PlayBingoEffect = false;
  if (engine::GameObject* banner = bingoBanner.Get()) banner->SetActive(false);
  GetGameObject().SetParent(parent);
  if (auto* transform = GetGameObject().GetComponent<engine::Transform>())
    transform->SetLocalScale({1, 1, 1});
  // Uses the new parent directly, with the same name test as IsOnFront.
  if (engine::GameObject* button = bingoButtonObject.Get())
    button->SetActive(parent->Name() == kFrontParentName);
}

}  // namespace Orvessa
