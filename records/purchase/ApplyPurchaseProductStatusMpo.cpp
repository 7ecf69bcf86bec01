/*
 * Copies a nullable array of gained items into a zero-filled vector of fixed length.
 */
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"

#include <algorithm>

namespace QV4::Purchase::Mpo {

std::vector<std::int32_t> ApplyPurchaseProductStatusMpo::GainedItems() const {
  std::vector<std::int32_t> counts(Orvessa::ItemConfig::kItemCount, 0);
  if (m_gacha_total_getItem) {
    // The shorter length bounds the copy, so it neither reads nor writes past an end.
    const std::size_t n = std::min(counts.size(), m_gacha_total_getItem->size());
    std::copy_n(m_gacha_total_getItem->begin(), n, counts.begin());
  }
  return counts;
}

}  // namespace QV4::Purchase::Mpo
