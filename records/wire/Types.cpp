#include "records/wire/Types.h"

#include <algorithm>

namespace wire {

OrderedIntMap::OrderedIntMap(std::initializer_list<Entry> entries) {
  m_entries.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    Set(key, value);
  }
}

std::optional<std::int32_t> OrderedIntMap::Find(std::int32_t key) const {
  const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                  [key](const Entry& entry) { return entry.first == key; });
  if (found == m_entries.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool OrderedIntMap::Insert(std::int32_t key, std::int32_t value) {
  if (Contains(key)) {
    return false;
  }
  m_entries.emplace_back(key, value);
  return true;
}

void OrderedIntMap::Set(std::int32_t key, std::int32_t value) {
  for (Entry& entry : m_entries) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  m_entries.emplace_back(key, value);
}

}  // namespace wire
