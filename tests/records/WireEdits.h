#pragma once
// Edits of an encoded record's array for the tests of this folder: cut short, grown by extra
// elements, or with one element replaced, cut and spliced by msgpack-cxx (RecordTestSupport.h).

#include "tests/records/RecordTestSupport.h"

#include <msgpack.hpp>

#include <cstddef>

namespace Orvessa::testing {

using recordtest::FromHex;
using recordtest::ToHex;

// Any value msgpack-cxx can pack, as the bytes of one element (msgpack::type::nil_t{} for nil).
template <class T>
wire::Bytes Packed(const T& value) {
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, value);
  return wire::Bytes(buffer.data(), buffer.data() + buffer.size());
}

// The first `count` elements of the record array.
inline wire::Bytes Truncated(const wire::Bytes& bytes, std::size_t count) {
  auto elements = recordtest::Elements(bytes);
  elements.resize(count);
  return recordtest::ArrayOf(elements);
}

// The record array with `value` appended `count` times.
template <class T>
wire::Bytes Extended(const wire::Bytes& bytes, const T& value, int count = 1) {
  auto elements = recordtest::Elements(bytes);
  elements.insert(elements.end(), static_cast<std::size_t>(count), Packed(value));
  return recordtest::ArrayOf(elements);
}

// The record array with element `index` replaced by `value`.
template <class T>
wire::Bytes Replaced(const wire::Bytes& bytes, std::size_t index, const T& value) {
  auto elements = recordtest::Elements(bytes);
  elements.at(index) = Packed(value);
  return recordtest::ArrayOf(elements);
}

}  // namespace Orvessa::testing
