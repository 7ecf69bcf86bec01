#pragma once
// The value types that record members are made of.

#include "engine/time/DateTime.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wire {

using DateTime = engine::DateTime;

// The MessagePack extension type that date-times travel as (the standard timestamp).
inline constexpr std::int8_t kTimestampExtType = -1;

// Everything but integers, bools and date-times can be absent, and absent differs from empty on
// the wire (nil against a zero-length value), so these types keep the difference.
using String = std::optional<std::string>;
using IntArray = std::optional<std::vector<std::int32_t>>;

// An IntArray that keeps up to N numbers inside the record itself (longer arrays go to the
// heap), for the short arrays of rows that come by the thousand: one allocation less per row.
// The same on the wire as an IntArray.
template <std::size_t N>
using SmallIntArray = std::optional<boost::container::small_vector<std::int32_t, N>>;

// Nested records and list rows are shared: the server data cache and the screens hold the same
// row objects that a reply brought.
template <class R>
using Ptr = std::shared_ptr<R>;

template <class R>
using List = std::optional<std::vector<Ptr<R>>>;

// A fixed-length array of records (the cards of a report, the marks of a card). On the wire it
// is the same as a List; it is a type of its own so that the formatter table can tell them apart.
template <class R>
class RecordArray : public std::optional<std::vector<Ptr<R>>> {
public:
  using Base = std::optional<std::vector<Ptr<R>>>;
  using Base::Base;
  using Base::operator=;
  RecordArray() = default;
};

// The int32-to-int32 map of the wire. It keeps the order in which pairs arrived or were added,
// so that a decoded map encodes back to the same bytes; lookups are linear, the server's maps
// hold a handful of pairs. (The decoder appends a reply's pairs unchecked and looks for a
// repeated key once at the end, so that a hostile map of many keys costs no quadratic time.)
class OrderedIntMap {
public:
  using Entry = std::pair<std::int32_t, std::int32_t>;

  OrderedIntMap() = default;
  OrderedIntMap(std::initializer_list<Entry> entries);

  // Nothing when the key has no pair.
  std::optional<std::int32_t> Find(std::int32_t key) const;
  bool Contains(std::int32_t key) const { return Find(key).has_value(); }
  // Adds a pair at the end; false (and no change) when the key already has one.
  bool Insert(std::int32_t key, std::int32_t value);
  // Replaces the value of an existing key in place, else adds the pair at the end.
  void Set(std::int32_t key, std::int32_t value);
  // Adds a pair at the end without looking for its key: for the decoder, which checks the whole
  // map with RepeatedKey() once it has all its pairs.
  void Append(std::int32_t key, std::int32_t value) { m_Entries.emplace_back(key, value); }
  // A key that more than one pair holds (the smallest such), else nothing. Linear for a handful
  // of pairs, a sort of the keys (n log n) beyond.
  std::optional<std::int32_t> RepeatedKey() const;

  std::size_t Size() const { return m_Entries.size(); }
  bool IsEmpty() const { return m_Entries.empty(); }
  void Reserve(std::size_t count) { m_Entries.reserve(count); }
  auto begin() const { return m_Entries.begin(); }
  auto end() const { return m_Entries.end(); }

  friend bool operator==(const OrderedIntMap&, const OrderedIntMap&) = default;

private:
  std::vector<Entry> m_Entries;
};

using IntMap = std::optional<OrderedIntMap>;

}  // namespace wire
