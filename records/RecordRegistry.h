#pragma once

#include "records/wire/Writer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Orvessa {

// Every record of AllRecords by name, for tools that pick a record at run time (recdump).
struct RecordEntry {
  std::string_view name;
  // The bytes of a record made by its constructor.
  wire::Bytes (*encodeDefault)();
  // Decodes the bytes as this record (nullptr for nil); throws wire::DecodeError.
  std::shared_ptr<const void> (*decode)(std::span<const std::uint8_t> bytes);
  // Decodes the bytes as this record and renders them as JSON (secrets masked), indented by
  // `indent` spaces per level (-1: one line); throws wire::DecodeError.
  std::string (*decodeToJson)(std::span<const std::uint8_t> bytes, int indent);
  // Decodes the bytes as this record and encodes the result again; throws wire::DecodeError.
  wire::Bytes (*roundTrip)(std::span<const std::uint8_t> bytes);
};

class RecordRegistry {
public:
  static std::span<const RecordEntry> Entries();
  // nullptr for a name that no record has.
  static const RecordEntry* Find(std::string_view name);
};

}  // namespace Orvessa
