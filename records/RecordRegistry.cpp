/*
 * Turns the compile-time list AllRecords into a run-time array, so that a caller can find a record
 * by name and work on its bytes without knowing its type. The array is built on first use and
 * stays fixed, so entry pointers remain valid.
 */
#include "records/RecordRegistry.h"

#include "records/AllRecords.h"
#include "records/wire/Codec.h"

#include <algorithm>
#include <array>

namespace Orvessa {

namespace {

template <class T>
RecordEntry EntryOf() {
  // The lambdas capture nothing, which lets them convert to the entry's plain function pointers;
  // their order must match RecordEntry's members.
  return RecordEntry{
      wire::RecordInfo<T>::kName,
      [] { return wire::Encode(T{}); },
      [](std::span<const std::uint8_t> bytes) -> std::shared_ptr<const void> {
        return wire::Decode<T>(bytes);
      },
      [](std::span<const std::uint8_t> bytes, int indent) {
        return wire::JsonText(wire::ToJson(wire::Decode<T>(bytes)), indent);
      },
      [](std::span<const std::uint8_t> bytes) { return wire::Encode(wire::Decode<T>(bytes)); },
  };
}

template <class... Records>
auto EntriesOf(wire::TypeList<Records...>) {
  return std::array<RecordEntry, sizeof...(Records)>{EntryOf<Records>()...};
}

}  // namespace

std::span<const RecordEntry> RecordRegistry::Entries() {
  static const auto kEntries = EntriesOf(AllRecords{});
  return kEntries;
}

const RecordEntry* RecordRegistry::Find(std::string_view name) {
  const auto entries = Entries();
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [name](const RecordEntry& entry) { return entry.name == name; });
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace Orvessa
