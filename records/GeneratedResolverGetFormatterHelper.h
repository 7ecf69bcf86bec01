#pragma once

#include "records/wire/WireType.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvessa {

// One row of the formatter table: the wire type, the formatter that serves it and its index.
// The rows of one kind take one range of indices, in this order: record arrays, the int32 map,
// record lists, enumerations, records.
struct FormatterEntry {
  int index = 0;
  wire::FormatterKind kind = wire::FormatterKind::Record;
  std::string wireType;
  std::string formatter;
  int elementCount = 0;  // records only: the length of the record's array
};

// The table from wire type to formatter. The rows are generated from the record declarations
// (names, kinds and element counts come from the types); only their order, which gives each its
// index, is written by hand, in GeneratedResolverGetFormatterHelper.cpp.
class GeneratedResolverGetFormatterHelper {
public:
  // How many entries the table holds: the indices run from 0 to one below this.
  static int Capacity();

  // The entry of a wire type ("List<AdDto>"), or nullptr for a type the table does not serve.
  static const FormatterEntry* GetFormatter(std::string_view wireType);
  template <class T>
  static const FormatterEntry* GetFormatter() {
    return GetFormatter(wire::WireType<T>::Name());
  }

  // Every entry, by index.
  static std::span<const FormatterEntry> Entries();

  // The kind that an index stands for. Throws std::out_of_range for an index outside the table.
  static wire::FormatterKind KindOfIndex(int index);
};

}  // namespace Orvessa
