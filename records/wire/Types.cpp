/*
 * Keeps the pairs in a plain vector and finds a key by scanning from the front, so arrival order
 * survives. Insert, Set and the list constructor keep keys unique; Append can bring in duplicates,
 * which RepeatedKey then finds.
 */
#include "records/wire/Types.h"

#include <algorithm>
#include <vector>

namespace wire {

OrderedIntMap::OrderedIntMap(std::initializer_list<Entry> entries) {
  m_Entries.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    // Going through Set makes a repeated key keep its first place and its last value: {1,5},
    // {2,6}, {1,7} becomes {1,7}, {2,6}.
    Set(key, value);
  }
}

std::optional<std::int32_t> OrderedIntMap::Find(std::int32_t key) const {
  const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                  [key](const Entry& entry) { return entry.first == key; });
  if (found == m_Entries.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool OrderedIntMap::Insert(std::int32_t key, std::int32_t value) {
  if (Contains(key)) {
    return false;
  }
  m_Entries.emplace_back(key, value);
  return true;
}

std::optional<std::int32_t> OrderedIntMap::RepeatedKey() const {
  // Below this many pairs comparing every pair with the later ones beats sorting a copy.
  constexpr std::size_t kPairwiseLimit = 16;
  std::optional<std::int32_t> repeated;
  if (m_Entries.size() <= kPairwiseLimit) {
    for (auto first = m_Entries.begin(); first != m_Entries.end(); ++first) {
      for (auto second = first + 1; second != m_Entries.end(); ++second) {
        // The scan goes on after a match because the smallest repeated key is wanted: keys 9, 4,
        // 9, 4 match on 9 first and end with 4, as the sorted branch does.
        if (first->first == second->first && (!repeated || first->first < *repeated)) {
          repeated = first->first;
        }
      }
    }
    return repeated;
  }
  std::vector<std::int32_t> keys;
  keys.reserve(m_Entries.size());
  for (const Entry& entry : m_Entries) {
    keys.push_back(entry.first);
  }
  std::sort(keys.begin(), keys.end());
  const auto found = std::adjacent_find(keys.begin(), keys.end());
  if (found != keys.end()) {
    repeated = *found;
  }
  return repeated;
}

void OrderedIntMap::Set(std::int32_t key, std::int32_t value) {
  for (Entry& entry : m_Entries) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  m_Entries.emplace_back(key, value);
}

}  // namespace wire
