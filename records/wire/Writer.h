#pragma once
// The MessagePack writer of the records: msgpack-cxx's packer over a growing byte buffer.

#include "records/wire/Types.h"

#include <msgpack/pack.hpp>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace wire {

using Bytes = std::vector<std::uint8_t>;

// Writes MessagePack values in the forms the server expects: integers in their smallest form
// (non-negative values always unsigned), strings behind the shortest str header, date-times as
// the timestamp extension in the smallest of its three forms. The packer chooses the integer,
// string, array, map and extension headers.
class Writer {
public:
  explicit Writer(Bytes& out) : m_Sink{out}, m_Packer(m_Sink) {}

  void Nil() { m_Packer.pack_nil(); }
  void Bool(bool value) { value ? m_Packer.pack_true() : m_Packer.pack_false(); }
  void Int32(std::int32_t value) { m_Packer.pack_int32(value); }
  void Int64(std::int64_t value) { m_Packer.pack_int64(value); }
  void Str(std::string_view text);
  void ArrayHeader(std::uint32_t count) { m_Packer.pack_array(count); }
  void MapHeader(std::uint32_t count) { m_Packer.pack_map(count); }
  // A Local value is converted to UTC first; Utc and Unspecified values are written as they are.
  void Timestamp(DateTime time);

private:
  // The packer's stream: appends to the caller's buffer.
  struct Sink {
    Bytes& bytes;
    void write(const char* data, std::size_t size) {
      const std::size_t at = bytes.size();
      bytes.resize(at + size);
      std::memcpy(bytes.data() + at, data, size);
    }
  };

  Sink m_Sink;
  msgpack::packer<Sink> m_Packer;
};

}  // namespace wire
