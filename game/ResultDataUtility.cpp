/*
 * Answers questions about one finished game by walking its cards and reward rows on each call; no
 * total is cached. Place lookups stop at the first matching row, while the sums run through the
 * whole list. Missing lists, null rows and unmatched ranks count as zero or empty, so callers need
 * no null checks of their own.
 */
#include "game/ResultDataUtility.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/log/Log.h"

namespace Orvessa {
namespace {

template <class Row>
const std::vector<wire::Ptr<Row>>& RowsOf(const wire::List<Row>& list) {
  // Static because a reference is returned: the empty list must outlive the call. There is one per
  // row type.
  static const std::vector<wire::Ptr<Row>> kNone;
  return list ? *list : kNone;
}

template <class Row, class Kind>
std::int32_t PlaceRow(const wire::List<Row>& rows, Kind place, std::int32_t rank) {
  // The first match wins. With two Place rows for rank 1 holding 50 and 20 the result is 50, where
  // SumOfSource would give 70.
  for (const auto& row : RowsOf(rows)) {
    if (row && row->type == place && row->id == rank) return row->num;
  }
  return 0;
}

template <class Row, class Kind>
std::int32_t SumOfSource(const wire::List<Row>& rows, Kind kind, std::int32_t id) {
  std::int32_t sum = 0;
  for (const auto& row : RowsOf(rows)) {
    // Kind and id must both match, since the same id can stand under another kind.
    if (row && row->type == kind && row->id == id) sum += row->num;
  }
  return sum;
}

template <class Row>
std::int32_t SumOf(const wire::List<Row>& rows) {
  std::int32_t sum = 0;
  for (const auto& row : RowsOf(rows)) sum += row ? row->num : 0;
  return sum;
}

}  // namespace

// A null reward becomes an empty one, so m_RewardDto is never null after construction and the
// getters dereference it unchecked.
ResultDataUtility::ResultDataUtility(GameDataMpo gameDataMpo, wire::Ptr<ResultRewardDto> rewardDto)
    : m_GameDataMpo(std::move(gameDataMpo)),
      m_RewardDto(rewardDto ? std::move(rewardDto) : std::make_shared<ResultRewardDto>()) {}

const std::vector<wire::Ptr<CardDto>>& ResultDataUtility::Cards() const {
  static const std::vector<wire::Ptr<CardDto>> kNone;
  return m_GameDataMpo.cardDtos ? *m_GameDataMpo.cardDtos : kNone;
}

std::int32_t ResultDataUtility::GetMarkNum() const {
  std::int32_t marks = 0;
  for (const auto& card : Cards())
    marks += card && card->marks ? static_cast<std::int32_t>(card->marks->size()) : 0;
  return marks;
}

std::int32_t ResultDataUtility::GetBingoNum() const {
  // Counts cards whose bingo is exactly 1. IsBingoExist is wider: a card holding 2 makes it true
  // but adds nothing here.
  return static_cast<std::int32_t>(std::count_if(
      Cards().begin(), Cards().end(), [](const auto& card) { return card && card->bingo == 1; }));
}

std::int32_t ResultDataUtility::GetTotalUseItem() const {
  if (!m_GameDataMpo.used_items) return 0;
  return std::accumulate(m_GameDataMpo.used_items->begin(), m_GameDataMpo.used_items->end(), 0);
}

std::vector<wire::Ptr<CardDto>> ResultDataUtility::GetRankSortedCard() const {
  std::vector<wire::Ptr<CardDto>> placed;
  for (const auto& card : Cards()) {
    // Cards without a place, and null slots, are dropped before sorting, so the comparison can
    // dereference freely. Places 2, 0, 1 in slots 0 to 2 give slot 2, then slot 0.
    if (card && card->place > 0) placed.push_back(card);
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a->place < b->place; });
  return placed;
}

bool ResultDataUtility::IsBingoExist() const {
  return std::any_of(Cards().begin(), Cards().end(),
                     [](const auto& card) { return card && card->bingo > 0; });
}

std::int32_t ResultDataUtility::GetGamePlayCoin() const { return SumOf(m_RewardDto->getCoinDtos); }

std::int32_t ResultDataUtility::GetRankCoin(std::int32_t rank) const {
  return PlaceRow(m_RewardDto->getCoinDtos, GetCoinDtoType::Place, rank);
}

std::int32_t ResultDataUtility::GetTotalExp() const { return SumOf(m_RewardDto->getExpDtos); }

std::int32_t ResultDataUtility::GetRankExp(std::int32_t rank) const {
  return PlaceRow(m_RewardDto->getExpDtos, GetExpDtoType::Place, rank);
}

std::int32_t ResultDataUtility::GetRankTicket(std::int32_t rank) const {
  if (m_RewardDto->get_tickets) {
    // The map is keyed by rank. A missing map and a missing rank both fall through to the log line
    // and 0.
    if (const auto tickets = m_RewardDto->get_tickets->Find(rank)) return *tickets;
  }
  engine::Log::Debug("順位によるチケット獲得がない");
  return 0;
}

std::int32_t ResultDataUtility::GetTotalRankTicket() const {
  std::int32_t sum = 0;
  if (m_RewardDto->get_tickets) {
    for (const auto& [place, tickets] : *m_RewardDto->get_tickets) sum += tickets;
  }
  return sum;
}

std::vector<wire::Ptr<CollectionRewardDetailDto>> ResultDataUtility::GetRankCollection(
    std::int32_t rank) const {
  for (const auto& reward : RowsOf(m_RewardDto->collectionRewardDtos)) {
    // The first reward with this rank decides the answer, even if its detail list is empty. The
    // caller gets its own vector, but the pieces in it are shared.
    if (reward && reward->rank == rank) return RowsOf(reward->collectionRewardDetailDtos);
  }
  return {};
}

std::int32_t ResultDataUtility::GetTotalCollectionNum(bool includeBonus) const {
  std::int32_t pieces = 0;
  for (const auto& reward : RowsOf(m_RewardDto->collectionRewardDtos)) {
    pieces +=
        reward ? static_cast<std::int32_t>(RowsOf(reward->collectionRewardDetailDtos).size()) : 0;
  }
  // The bonus adds one piece at most: rewards with 2 and 3 details give 5, or 6 with the bonus
  // included.
  return pieces + (includeBonus && m_RewardDto->bonusCollectionDto ? 1 : 0);
}

std::int32_t ResultDataUtility::GetExpSum(GetExpDtoType kind, std::int32_t id) const {
  return SumOfSource(m_RewardDto->getExpDtos, kind, id);
}

std::int32_t ResultDataUtility::GetCoinSum(GetCoinDtoType kind, std::int32_t id) const {
  return SumOfSource(m_RewardDto->getCoinDtos, kind, id);
}

}  // namespace Orvessa
