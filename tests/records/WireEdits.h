#pragma once
// Test helpers that edit encoded records: hex in and out, and a record's array cut short,
// grown by extra elements or with one element replaced, re-packed by msgpack-cxx.

#include "records/wire/Writer.h"

#include <msgpack.hpp>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvessa::testing {

inline wire::Bytes FromHex(std::string_view hex) {
  wire::Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

inline std::string ToHex(const wire::Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// Re-packs the record array in `bytes` after `edit` has changed its elements.
inline wire::Bytes EditArray(const wire::Bytes& bytes,
                             const std::function<void(std::vector<msgpack::object>&, msgpack::zone&)>& edit) {
  const msgpack::object_handle handle =
      msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (handle.get().type != msgpack::type::ARRAY) throw std::invalid_argument("not a record array");
  const msgpack::object_array& array = handle.get().via.array;
  std::vector<msgpack::object> elements(array.ptr, array.ptr + array.size);
  msgpack::zone zone;
  edit(elements, zone);
  msgpack::sbuffer out;
  msgpack::packer<msgpack::sbuffer> packer(out);
  packer.pack_array(static_cast<std::uint32_t>(elements.size()));
  for (const msgpack::object& element : elements) packer.pack(element);
  return wire::Bytes(out.data(), out.data() + out.size());
}

// The first `count` elements of the record array.
inline wire::Bytes Truncated(const wire::Bytes& bytes, std::size_t count) {
  return EditArray(bytes, [count](auto& elements, auto&) { elements.resize(count); });
}

// The record array with `value` appended `count` times.
template <class T>
wire::Bytes Extended(const wire::Bytes& bytes, const T& value, int count = 1) {
  return EditArray(bytes, [&](auto& elements, msgpack::zone& zone) {
    for (int i = 0; i < count; ++i) elements.emplace_back(value, zone);
  });
}

// The record array with element `index` replaced by `value` (msgpack::type::nil_t{} for nil).
template <class T>
wire::Bytes Replaced(const wire::Bytes& bytes, std::size_t index, const T& value) {
  return EditArray(bytes, [&](auto& elements, msgpack::zone& zone) {
    elements.at(index) = msgpack::object(value, zone);
  });
}

}  // namespace Orvessa::testing
