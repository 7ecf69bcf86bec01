#pragma once

#include "records/wire/WireType.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvessa {

// One row of the formatter table: the wire type, the formatter that serves it and its index.
// The index ranges give the kind: 0-1 record arrays, 2 the int32 map, 3-25 record lists, 26-29
// enumerations, 30-83 records.
struct FormatterEntry {
  int index = 0;
  wire::FormatterKind kind = wire::FormatterKind::Record;
  std::string wireType;
  std::string formatter;
  int elementCount = 0;  // records only: the length of the record's array
};

// The table from wire type to formatter. The rows are generated from the record declarations
// (names, kinds and element counts come from the types); only the index of each is written by
// hand, in GeneratedResolverGetFormatterHelper.cpp.
class GeneratedResolverGetFormatterHelper {
public:
  static constexpr int kCapacity = 84;

  // The entry of a wire type ("List<AdDto>"), or nullptr for a type the table does not serve.
  static const FormatterEntry* GetFormatter(std::string_view wireType);
  template <class T>
  static const FormatterEntry* GetFormatter() {
    return GetFormatter(wire::WireType<T>::Name());
  }

  // Every entry, by index.
  static std::span<const FormatterEntry> Entries();

  // The kind that an index stands for.
  static wire::FormatterKind KindOfIndex(int index);
};

}  // namespace Orvessa
