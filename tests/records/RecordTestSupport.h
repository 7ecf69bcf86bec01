#pragma once
// Helpers of the record tests: hex text, a filler that gives every member of a record a
// distinct non-default value, and msgpack-cxx's own object tree to cut and splice arrays
// independently of the codec under test.

#include "records/wire/Codec.h"
#include "records/wire/Hex.h"

#include <msgpack.hpp>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace recordtest {

// Hex text written in a test; a typo in it is a fault of the test.
inline wire::Bytes FromHex(std::string_view hex) { return wire::FromHex(hex).value(); }

using wire::ToHex;

// The encoded elements of a record's array, each as its own bytes (cut by msgpack-cxx).
inline std::vector<wire::Bytes> Elements(std::span<const std::uint8_t> recordBytes) {
  const msgpack::object_handle handle =
      msgpack::unpack(reinterpret_cast<const char*>(recordBytes.data()), recordBytes.size());
  const msgpack::object& array = handle.get();
  std::vector<wire::Bytes> elements;
  for (std::uint32_t i = 0; i < array.via.array.size; ++i) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, array.via.array.ptr[i]);
    elements.emplace_back(buffer.data(), buffer.data() + buffer.size());
  }
  return elements;
}

// An array of the given elements.
inline wire::Bytes ArrayOf(const std::vector<wire::Bytes>& elements) {
  msgpack::sbuffer header;
  msgpack::packer<msgpack::sbuffer>(header).pack_array(static_cast<std::uint32_t>(elements.size()));
  wire::Bytes bytes(header.data(), header.data() + header.size());
  for (const wire::Bytes& element : elements) {
    bytes.insert(bytes.end(), element.begin(), element.end());
  }
  return bytes;
}

template <class T>
struct IsRows : std::false_type {};
template <class R>
struct IsRows<wire::List<R>> : std::true_type {
  using Row = R;
};
template <class R>
struct IsRows<wire::RecordArray<R>> : std::true_type {
  using Row = R;
};

// Gives every member a value that differs from its default and from the other members, with
// nested records, rows (a nil row among them) and map pairs out of key order.
class Filler {
public:
  template <class R>
  wire::Ptr<R> Make() {
    auto record = std::make_shared<R>();
    Fill(*record);
    return record;
  }

  template <class R>
  void Fill(R& record) {
    std::apply([&](const auto&... field) { (FillValue(field.Of(record)), ...); },
               R::kSchema.fields);
  }

private:
  int Next() { return ++m_Counter; }

  void FillValue(std::int32_t& value) {
    const int n = Next();
    // Alternating signs and growing magnitudes walk through the integer forms.
    value = (n % 2 == 0 ? 1 : -1) * (n * n * 977 + n);
  }
  void FillValue(std::int64_t& value) {
    const int n = Next();
    // Beyond the 32-bit range, both signs.
    value = (n % 2 == 0 ? 1 : -1) * (5'000'000'000LL + n);
  }
  void FillValue(bool& value) { value = !value; }
  void FillValue(wire::String& value) { value = "値" + std::to_string(Next()); }
  void FillValue(wire::DateTime& value) {
    const int n = Next();
    // Before and after 1970, with and without a fraction: all three timestamp forms.
    const std::int64_t seconds = n % 3 == 0 ? -86'400LL * n : 1'700'000'000LL + n;
    value = *wire::DateTime::FromUnixTime(seconds, n % 2 == 0 ? 0u : 100u * n);
  }
  void FillValue(wire::IntArray& value) {
    const int n = Next();
    value = std::vector<std::int32_t>{n, -n, n * 1000};
  }
  template <std::size_t N>
  void FillValue(wire::SmallIntArray<N>& value) {
    // One number more than the array keeps in place: the heap form.
    const int n = Next();
    value.emplace();
    for (std::size_t i = 0; i <= N; ++i) value->push_back(n * static_cast<int>(i + 1));
  }
  void FillValue(wire::IntMap& value) {
    const int n = Next();
    value = wire::OrderedIntMap{{n + 5, 1}, {n, -2}};
  }
  template <class E>
  requires std::is_enum_v<E>
  void FillValue(E& value) { value = static_cast<E>(Next() % 3 + 1); }
  template <class R>
  void FillValue(wire::Ptr<R>& value) {
    value = Make<R>();
  }
  template <class Rows>
  requires IsRows<Rows>::value void FillValue(Rows& rows) {
    using Row = typename IsRows<Rows>::Row;
    rows = std::vector<wire::Ptr<Row>>{Make<Row>(), nullptr, Make<Row>()};
  }

  int m_Counter = 0;
};

// Every object held by shared pointer somewhere inside a record.
class SharedObjects {
public:
  template <class R>
  static std::set<const void*> Of(const R& record) {
    std::set<const void*> found;
    Collect(record, found);
    return found;
  }

private:
  template <class R>
  static void Collect(const R& record, std::set<const void*>& found) {
    std::apply([&](const auto&... field) { (CollectValue(field.Of(record), found), ...); },
               R::kSchema.fields);
  }
  template <class V>
  static void CollectValue(const V& value, std::set<const void*>& found) {
    if constexpr (IsRows<V>::value) {
      if (value) {
        found.insert(&*value);
        for (const auto& row : *value) {
          CollectValue(row, found);
        }
      }
    } else if constexpr (requires { typename V::element_type; }) {
      if (value) {
        found.insert(value.get());
        Collect(*value, found);
      }
    } else if constexpr (requires { value.has_value(); }) {
      if (value) {
        found.insert(&*value);  // array and map storage
      }
    }
  }
};

}  // namespace recordtest
