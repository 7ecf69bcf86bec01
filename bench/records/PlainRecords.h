#pragma once
// msgpack-cxx's own way of reading a record, as the yardstick of the record decoder: its object
// tree of the body, then its adaptors' conversion of that tree into plain structs of standard
// types. The plain struct of a record is a std::tuple with one member per element of its array,
// made from the record's key list so that it holds exactly what the record holds:
//
//   int32/int64/bool/enum  the number        String    std::optional<std::string>
//   IntArray, SmallIntArray  std::optional<std::vector<std::int32_t>>
//   IntMap    std::optional<std::map<std::int32_t, std::int32_t>>
//   DateTime  struct timespec (the timestamp extension; a time_point's nanoseconds would not
//             reach the year 1 of a default date-time)
//   Ptr<R>    std::shared_ptr<Plain<R>>      List<R>   std::optional<std::vector<shared_ptr>>
//   a retired key  msgpack::type::nil_t

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <msgpack.hpp>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plainrecords {

template <class R>
struct PlainOfRecord;

template <class R>
using Plain = typename PlainOfRecord<R>::type;

template <class V, class = void>
struct PlainOfValue {
  using type = V;  // int32, int64, bool
};
template <class E>
struct PlainOfValue<E, std::enable_if_t<std::is_enum_v<E>>> {
  using type = std::underlying_type_t<E>;
};
template <>
struct PlainOfValue<wire::DateTime> {
  using type = timespec;
};
template <std::size_t N>
struct PlainOfValue<wire::SmallIntArray<N>> {
  using type = std::optional<std::vector<std::int32_t>>;
};
template <>
struct PlainOfValue<wire::IntMap> {
  using type = std::optional<std::map<std::int32_t, std::int32_t>>;
};
template <class R>
struct PlainOfValue<wire::Ptr<R>> {
  using type = std::shared_ptr<Plain<R>>;
};
template <class R>
struct PlainOfValue<std::optional<std::vector<wire::Ptr<R>>>> {
  using type = std::optional<std::vector<std::shared_ptr<Plain<R>>>>;
};
template <class R>
struct PlainOfValue<wire::RecordArray<R>> {
  using type = std::optional<std::vector<std::shared_ptr<Plain<R>>>>;
};

// The schema field index that holds `key`, or -1 for a retired key.
template <class R>
constexpr int FieldIndexOfKey(int key) {
  int found = -1;
  int index = 0;
  std::apply(
      [&](const auto&... field) { ((found = field.key == key ? index : found, ++index), ...); },
      R::kSchema.fields);
  return found;
}

template <class R, int Key, int Field = FieldIndexOfKey<R>(Key)>
struct PlainElement {
  using Value =
      typename std::tuple_element_t<static_cast<std::size_t>(Field),
                                    std::remove_cvref_t<decltype(R::kSchema.fields)>>::Value;
  using type = typename PlainOfValue<Value>::type;
};
template <class R, int Key>
struct PlainElement<R, Key, -1> {
  using type = msgpack::type::nil_t;
};

template <class R, class Keys = std::make_integer_sequence<int, R::kSchema.kElementCount>>
struct PlainTuple;
template <class R, int... Keys>
struct PlainTuple<R, std::integer_sequence<int, Keys...>> {
  using type = std::tuple<typename PlainElement<R, Keys>::type...>;
};

template <class R>
struct PlainOfRecord {
  using type = typename PlainTuple<R>::type;
};

// The body through msgpack-cxx: its object tree, then the conversion into the plain struct.
template <class R>
std::shared_ptr<Plain<R>> UnpackAndConvert(const std::uint8_t* data, std::size_t size) {
  const msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(data), size);
  return handle.get().as<std::shared_ptr<Plain<R>>>();
}

}  // namespace plainrecords
