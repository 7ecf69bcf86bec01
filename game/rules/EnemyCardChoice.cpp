/*
 * Fills the three slots in order from two rankings of the rivals' cards: reach count for the first
 * slot, daub count for the other two. The rankings take their values from all cards, but the lists
 * built for those values keep only open ones, so a list can come out empty and the walk moves on
 * to the next count. Later slots skip cards chosen earlier in the same update. m_Current and
 * m_Displayed carry over from one update to the next, which keeps the picture steady.
 */
#include "game/rules/EnemyCardChoice.h"

#include <algorithm>
#include <functional>

namespace Orvessa::Game {
namespace {

// An empty reference is never found, because its index -1 matches no real card; a slot that was
// never filled therefore has nothing to keep.
bool Contains(const EnemyCardList& list, const EnemyCardIdentifier& card) {
  return std::any_of(list.begin(), list.end(),
                     [&](const EnemyCardIdentifier& other) { return other.Equals(card); });
}

bool IsOpen(const Enemy& enemy, int card) { return !enemy.BingoFlag(card) && !enemy.EndFlag(card); }

// The open cards that pass the test, in rival and card order.
EnemyCardList OpenCards(const std::vector<Enemy>& enemies,
                        const std::function<bool(const Enemy&, int)>& test) {
  EnemyCardList cards;
  for (const Enemy& enemy : enemies) {
    for (int card = 0; card < enemy.CardCount(); ++card) {
      if (IsOpen(enemy, card) && test(enemy, card)) cards.push_back({enemy.UserID(), card});
    }
  }
  return cards;
}

// The list must hold at least one card: for an empty one Range answers 0 and the index would lie
// past the end.
EnemyCardIdentifier Draw(const EnemyCardList& list, RandomSource& random) {
  return list[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(list.size())))];
}

}  // namespace

std::pair<std::vector<int>, int> GetHoleCountDescendingAndReachNum(
    const std::vector<Enemy>& enemies) {
  std::vector<int> counts;
  int maxReach = 0;
  for (const Enemy& enemy : enemies) {
    for (int card = 0; card < enemy.CardCount(); ++card) {
      counts.push_back(enemy.HoleCount(card));
      maxReach = std::max(maxReach, static_cast<int>(enemy.ReachNum(card).size()));
    }
  }
  std::sort(counts.begin(), counts.end(), std::greater<>());
  // unique drops adjacent repeats only, so the sort must come first: 7, 9, 7, 5 becomes 9, 7, 7, 5
  // and then 9, 7, 5.
  counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
  return {counts, maxReach};
}

EnemyCardList GetReachList(const std::vector<Enemy>& enemies, int reach) {
  // With no reach anywhere, the empty list makes UpdateCardDisplay fall back to the highest daub
  // count instead of matching every open card.
  if (reach == 0) return {};
  return OpenCards(enemies, [reach](const Enemy& enemy, int card) {
    return static_cast<int>(enemy.ReachNum(card).size()) == reach;
  });
}

std::vector<std::pair<int, EnemyCardList>> GetHoleNumOrderByList(
    const std::vector<Enemy>& enemies, const std::vector<int>& maxDescending) {
  std::vector<std::pair<int, EnemyCardList>> byCount;
  for (const int count : maxDescending) {
    byCount.emplace_back(count, OpenCards(enemies, [count](const Enemy& enemy, int card) {
                           return enemy.HoleCount(card) == count;
                         }));
  }
  return byCount;
}

EnemyCardChoice::Update EnemyCardChoice::UpdateCardDisplay(
    const std::vector<Enemy>& enemies, RandomSource& random,
    const std::array<bool, kEnemyCardSlots>& busy) {
  Update update;
  const auto [counts, maxReach] = GetHoleCountDescendingAndReachNum(enemies);
  EnemyCardList reachCards = GetReachList(enemies, maxReach);
  const auto byCount = GetHoleNumOrderByList(enemies, counts);
  if (reachCards.empty() && !byCount.empty()) reachCards = byCount.front().second;

  std::array<EnemyCardIdentifier, kEnemyCardSlots> chosen{};
  // The first count, walking in the given direction, that yields a card not chosen this frame.
  auto walk = [&](bool fromHighest) {
    EnemyCardList list;
    const auto take = [&](const std::pair<int, EnemyCardList>& entry) {
      for (const EnemyCardIdentifier& card : entry.second) {
        const bool isChosen =
            std::any_of(chosen.begin(), chosen.end(),
                        [&](const EnemyCardIdentifier& other) { return other.Equals(card); });
        if (!isChosen) list.push_back(card);
      }
      // With counts 9, 7, 5 and the only 9 already chosen, the walk from the highest passes 9 and
      // stops with the cards of 7.
      return !list.empty();
    };
    if (fromHighest) {
      for (auto it = byCount.begin(); it != byCount.end() && !take(*it); ++it) {}
    } else {
      for (auto it = byCount.rbegin(); it != byCount.rend() && !take(*it); ++it) {}
    }
    return list;
  };

  for (int slot = 0; slot < kEnemyCardSlots; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    const EnemyCardList list = slot == 0 ? reachCards : walk(slot == 1);
    EnemyCardList candidates;
    for (const EnemyCardIdentifier& card : list) {
      if (Contains(m_Displayed, card)) candidates.push_back(card);
    }
    EnemyCardIdentifier choice;
    if (Contains(list, m_Current[index])) {
      choice = m_Current[index];
    } else if (!candidates.empty()) {
      choice = Draw(candidates, random);
    } else if (list.empty()) {
      update.noCard = true;
      return update;
    } else {
      choice = Draw(list, random);
    }
    m_Current[index] = choice;
    chosen[index] = choice;
    // A busy slot still records its choice. The request is made anew in each update, so the view
    // gets the card once it is free, if the slot still holds it.
    if (!busy[index]) update.show[index] = choice;
  }
  // Reached only when all three slots found a card, so no empty reference enters the list.
  for (const EnemyCardIdentifier& card : m_Current) {
    if (!Contains(m_Displayed, card)) m_Displayed.push_back(card);
  }
  return update;
}

}  // namespace Orvessa::Game
