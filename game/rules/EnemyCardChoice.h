#pragma once
// Which three rival cards the game screen shows: one slot for the card with the most reaches,
// one for the card with the most daubed squares and one for the card with the fewest, among the
// rival cards without a bingo. A slot keeps its card while it qualifies, else prefers a card that
// has been on screen before, else any card of its list; the three slots show different cards.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/rules/Enemy.h"
#include "game/rules/RandomSource.h"

namespace Orvessa::Game {

enum class EnemyCardType : std::int32_t { MostReaches = 0, MaxHoles = 1, MinHoles = 2 };
inline constexpr int kEnemyCardSlots = 3;

// A reference to one rival card: the rival's UserID and the card's index; the empty reference
// (card -1) equals no real card.
struct EnemyCardIdentifier {
  int userId = 0;
  int cardIndex = -1;

  bool IsEmpty() const { return cardIndex < 0; }
  bool Equals(const EnemyCardIdentifier& other) const {
    return !IsEmpty() && userId == other.userId && cardIndex == other.cardIndex;
  }
};

using EnemyCardList = std::vector<EnemyCardIdentifier>;

// The distinct daubed-square counts of all rival cards (bingos included), highest first, and the
// highest reach count.
std::pair<std::vector<int>, int> GetHoleCountDescendingAndReachNum(
    const std::vector<Enemy>& enemies);
// The cards without a bingo whose reach count is `reach` (none for 0), in rival and card order.
EnemyCardList GetReachList(const std::vector<Enemy>& enemies, int reach);
// Per count of `maxDescending`, in that order, the cards without a bingo with that many daubs.
std::vector<std::pair<int, EnemyCardList>> GetHoleNumOrderByList(
    const std::vector<Enemy>& enemies, const std::vector<int>& maxDescending);

class EnemyCardChoice {
public:
  // What one update asks of the views: for each slot, the card it is to show (none: the slot
  // was not reached, or its view is busy with an animation and keeps what it shows).
  struct Update {
    std::array<std::optional<EnemyCardIdentifier>, kEnemyCardSlots> show;
    bool noCard = false;  // a slot found no card: the update ended there
  };

  // busy[slot]: that view is animating and cannot take a card this frame.
  Update UpdateCardDisplay(const std::vector<Enemy>& enemies, RandomSource& random,
                           const std::array<bool, kEnemyCardSlots>& busy);

  const EnemyCardIdentifier& Current(EnemyCardType slot) const {
    return m_Current[static_cast<std::size_t>(slot)];
  }
  const EnemyCardList& Displayed() const { return m_Displayed; }

private:
  std::array<EnemyCardIdentifier, kEnemyCardSlots> m_Current{};
  EnemyCardList m_Displayed;  // every card that has been in a slot, without repeats
};

}  // namespace Orvessa::Game
