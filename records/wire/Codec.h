#pragma once
// The one codec of the records: encoding, decoding, deep copy, byte equality and the JSON
// rendering of every record, all driven by the record's kSchema (Schema.h). No record has
// codec code of its own.
//
//   wire::Bytes bytes = wire::Encode(user);                  // one MessagePack array
//   wire::Ptr<UserDto> back = wire::Decode<UserDto>(bytes);  // nullptr for nil; DecodeError
//   wire::Ptr<UserDto> copy = wire::DeepCopy(user);          // shares nothing with `user`
//   std::string log = wire::ToJsonText(user);                // secrets masked
//
// Each kind of member value has one ValueCodec specialisation with its three operations:
// Write (to the Writer), Read (one decoder event, opening a frame for containers) and WriteJson
// (to the JsonWriter).

#include "records/wire/JsonWriter.h"
#include "records/wire/Reader.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"
#include "records/wire/Writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace wire {

// Shown in place of a secret's text.
inline constexpr std::string_view kMaskedSecret = "***";

// Whether `text` is UTF-8: the check the reader makes of every str before it keeps the text as
// it is (else it is read with replacement characters).
bool IsUtf8(std::string_view text);

template <class T>
struct ValueCodec;

namespace detail {

// What a member value holds on the heap beyond its own size: with sizeof, what making it costs
// (the decoder's memory budget counts it for every record a reply makes).
template <class V>
requires std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, DateTime>
constexpr std::size_t HeapOf(const V&) { return 0; }
std::size_t HeapOf(const String& value);
std::size_t HeapOf(const IntArray& value);
template <std::size_t N>
std::size_t HeapOf(const SmallIntArray<N>& value) {
  return value && value->capacity() > N ? value->capacity() * sizeof(std::int32_t) : 0;
}
std::size_t HeapOf(const IntMap& value);
template <Record R>
std::size_t HeapOf(const Ptr<R>& value);
template <Record R>
std::size_t HeapOf(const std::optional<std::vector<Ptr<R>>>& rows);

// The heap of every member of a record.
template <Record R>
std::size_t FieldsHeapOf(const R& record) {
  return std::apply(
      [&](const auto&... field) { return (std::size_t{0} + ... + HeapOf(field.Of(record))); },
      R::kSchema.fields);
}

// What one record made by its constructor costs: its size and what its members hold.
template <Record R>
std::size_t BuildCost() {
  static const std::size_t cost = sizeof(R) + FieldsHeapOf(R{});
  return cost;
}

template <Record R>
std::size_t HeapOf(const Ptr<R>& value) {
  return value ? sizeof(R) + FieldsHeapOf(*value) : 0;
}

template <Record R>
std::size_t HeapOf(const std::optional<std::vector<Ptr<R>>>& rows) {
  if (!rows) {
    return 0;
  }
  std::size_t heap = rows->capacity() * sizeof(Ptr<R>);
  for (const Ptr<R>& row : *rows) {
    heap += HeapOf(row);
  }
  return heap;
}

bool ReadStr(String& out, const Event& event, Decoder& decoder);
bool ReadTimestamp(DateTime& out, const Event& event, Decoder& decoder);
void WriteTimestampJson(JsonWriter& json, DateTime time);

// Opens the frame of an array whose items all go through ValueCodec<Item>, into a vector
// (std::vector or a small vector) already sized to the array: each item is read in its place.
template <class Items>
struct VectorFrame {
  using Item = typename Items::value_type;
  static bool Element(void* target, std::uint32_t index, const Event& event, Decoder& decoder) {
    return ValueCodec<Item>::Read((*static_cast<Items*>(target))[index], event, decoder);
  }
  static inline const FrameOps kOps{"array", &Element};
};

// The rows of a list: nil rows stay empty entries, records come from the decoder's row blocks.
template <class R>
struct RowsFrame {
  static bool Element(void* target, std::uint32_t, const Event& event, Decoder& decoder);
  static inline const FrameOps kOps{"list", &Element};
};

// Shared by List and RecordArray: nil, or an array of records (each nil or a record).
template <class R, class Rows>
struct RowsCodec {
  static void Write(Writer& writer, const Rows& rows) {
    if (!rows) {
      writer.Nil();
      return;
    }
    writer.ArrayHeader(static_cast<std::uint32_t>(rows->size()));
    for (const Ptr<R>& row : *rows) {
      ValueCodec<Ptr<R>>::Write(writer, row);
    }
  }
  static bool Read(Rows& out, const Event& event, Decoder& decoder) {
    if (event.kind == Event::Kind::Nil) {
      out.reset();
      return true;
    }
    if (event.kind != Event::Kind::Array) {
      return decoder.Mismatch("nil or an array of records", event);
    }
    if (!decoder.Charge(std::size_t{event.size} * sizeof(Ptr<R>))) {
      return false;
    }
    out.emplace(event.size);  // nil rows, until the records come
    decoder.Push(&*out, RowsFrame<R>::kOps);
    return true;
  }
  static void WriteJson(JsonWriter& json, const Rows& rows) {
    if (!rows) {
      json.Null();
      return;
    }
    json.BeginArray();
    for (const Ptr<R>& row : *rows) {
      ValueCodec<Ptr<R>>::WriteJson(json, row);
    }
    json.EndArray();
  }
};

}  // namespace detail

// A record's array: element i is the field with key i, retired keys nil; extra elements are
// skipped on read and missing trailing ones keep the record's defaults.
template <class R>
struct RecordCodec {
  using Info = RecordInfo<R>;
  static constexpr auto& kSchema = R::kSchema;
  static constexpr int kElementCount = Info::kElementCount;
  using Fields = std::remove_cvref_t<decltype(kSchema.fields)>;
  static constexpr std::size_t kFieldCount = std::tuple_size_v<Fields>;

  static void Write(Writer& writer, const R& record) {
    writer.ArrayHeader(kElementCount);
    int next = 0;
    std::apply(
        [&](const auto&... field) {
          ((WriteRetiredUpTo(writer, next, field.key),
            ValueCodec<typename std::remove_cvref_t<decltype(field)>::Value>::Write(
                writer, ValueToWrite(field, record)),
            ++next),
           ...);
        },
        kSchema.fields);
    WriteRetiredUpTo(writer, next, kElementCount);
  }

  static void WriteJson(JsonWriter& json, const R& record) {
    json.BeginObject();
    std::apply([&](const auto&... field) { (WriteFieldJson(json, field, record), ...); },
               kSchema.fields);
    json.EndObject();
  }

  static std::string_view FieldName(std::uint32_t index) {
    return index < kNames.size() ? kNames[index] : std::string_view{};
  }

private:
  template <class F>
  static constexpr bool kIsProperty = requires {
    F::kIsProperty;
  };
  static constexpr bool kHasProperties = std::apply(
      [](const auto&... field) {
        return (kIsProperty<std::remove_cvref_t<decltype(field)>> || ...);
      },
      kSchema.fields);

  // A property's value comes through the record's reader, a plain field's straight from it.
  template <class F>
  static decltype(auto) ValueToWrite(const F& field, const R& record) {
    if constexpr (kIsProperty<F>) {
      return F::Get(record);
    } else {
      return field.Of(record);
    }
  }

  static void WriteRetiredUpTo(Writer& writer, int& next, int key) {
    for (; next < key; ++next) {
      writer.Nil();
    }
  }

  template <class F>
  static void WriteFieldJson(JsonWriter& json, const F& field, const R& record) {
    json.Key(field.name);
    using Value = typename F::Value;
    const auto& value = ValueToWrite(field, record);
    if constexpr (std::is_same_v<Value, String>) {
      if (field.IsSecret() && value) {
        json.String(kMaskedSecret);
        return;
      }
    }
    ValueCodec<Value>::WriteJson(json, value);
  }

  static_assert(
      std::apply([](const auto&... field) { return (IsPlainJsonName(field.name) && ...); },
                 kSchema.fields),
      "field names are written into JSON unescaped");

  template <std::size_t I>
  static bool ReadField(void* target, std::uint32_t, const Event& event, Decoder& decoder) {
    using F = std::tuple_element_t<I, Fields>;
    return ValueCodec<typename F::Value>::Read(F::Of(*static_cast<R*>(target)), event, decoder);
  }

  static constexpr std::array<ElementReader, kElementCount> kReaders = [] {
    std::array<ElementReader, kElementCount> readers{};
    readers.fill(&SkipElement);  // retired keys
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((readers[std::get<I>(kSchema.fields).key] = &ReadField<I>), ...);
    }
    (std::make_index_sequence<kFieldCount>{});
    return readers;
  }();

  // A property's element goes to the record's writer once it has been read whole (a container
  // element is filled by later decoder events, after its reader returned).
  template <std::size_t I>
  static void StoreField(void* target) {
    std::tuple_element_t<I, Fields>::Store(*static_cast<R*>(target));
  }

  template <std::size_t I>
  static constexpr void (*StoreOf())(void*) {
    if constexpr (kIsProperty<std::tuple_element_t<I, Fields>>) {
      return &StoreField<I>;
    } else {
      return nullptr;
    }
  }

  static constexpr std::array<void (*)(void*), kElementCount> kStores = [] {
    std::array<void (*)(void*), kElementCount> stores{};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((stores[std::get<I>(kSchema.fields).key] = StoreOf<I>()), ...);
    }
    (std::make_index_sequence<kFieldCount>{});
    return stores;
  }();

  static void ElementEnd(void* target, std::uint32_t index) {
    if (index < kStores.size() && kStores[index] != nullptr) {
      kStores[index](target);
    }
  }

  static constexpr std::array<std::string_view, kElementCount> kNames = [] {
    std::array<std::string_view, kElementCount> names{};
    std::apply([&](const auto&... field) { ((names[field.key] = field.name), ...); },
               kSchema.fields);
    return names;
  }();

public:
  static inline const FrameOps kOps{Info::kName, &SkipElement, &FieldName, kReaders,
                                    kHasProperties ? &ElementEnd : nullptr};
};

template <>
struct ValueCodec<std::int32_t> {
  static void Write(Writer& writer, std::int32_t value) { writer.Int32(value); }
  static bool Read(std::int32_t& out, const Event& event, Decoder& decoder) {
    if (event.kind == Event::Kind::PositiveInt &&
        event.positive <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      out = static_cast<std::int32_t>(event.positive);
      return true;
    }
    if (event.kind == Event::Kind::NegativeInt &&
        event.negative >= std::numeric_limits<std::int32_t>::min()) {
      out = static_cast<std::int32_t>(event.negative);
      return true;
    }
    return decoder.Mismatch("an integer in the int32 range", event);
  }
  static void WriteJson(JsonWriter& json, std::int32_t value) { json.Int(value); }
};

template <>
struct ValueCodec<std::int64_t> {
  static void Write(Writer& writer, std::int64_t value) { writer.Int64(value); }
  static bool Read(std::int64_t& out, const Event& event, Decoder& decoder) {
    if (event.kind == Event::Kind::PositiveInt &&
        event.positive <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      out = static_cast<std::int64_t>(event.positive);
      return true;
    }
    if (event.kind == Event::Kind::NegativeInt) {
      out = event.negative;
      return true;
    }
    return decoder.Mismatch("an integer in the int64 range", event);
  }
  static void WriteJson(JsonWriter& json, std::int64_t value) { json.Int(value); }
};

template <>
struct ValueCodec<bool> {
  static void Write(Writer& writer, bool value) { writer.Bool(value); }
  static bool Read(bool& out, const Event& event, Decoder& decoder) {
    if (event.kind != Event::Kind::Bool) {
      return decoder.Mismatch("a bool", event);
    }
    out = event.boolean;
    return true;
  }
  static void WriteJson(JsonWriter& json, bool value) { json.Bool(value); }
};

// Enumerations travel as their int32 value, also values that name no member.
template <class E>
requires std::is_enum_v<E>
struct ValueCodec<E> {
  static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>,
                "wire enumerations are int32");
  static void Write(Writer& writer, E value) { writer.Int32(static_cast<std::int32_t>(value)); }
  static bool Read(E& out, const Event& event, Decoder& decoder) {
    std::int32_t number = 0;
    if (!ValueCodec<std::int32_t>::Read(number, event, decoder)) {
      return false;
    }
    out = static_cast<E>(number);
    return true;
  }
  static void WriteJson(JsonWriter& json, E value) { json.Int(static_cast<std::int32_t>(value)); }
};

// Only str is a string: bin is refused. Invalid UTF-8 is read with replacement characters.
template <>
struct ValueCodec<String> {
  static void Write(Writer& writer, const String& value) {
    if (!value) {
      writer.Nil();
      return;
    }
    writer.Str(*value);
  }
  static bool Read(String& out, const Event& event, Decoder& decoder) {
    return detail::ReadStr(out, event, decoder);
  }
  static void WriteJson(JsonWriter& json, const String& value) {
    if (!value) {
      json.Null();
      return;
    }
    json.String(*value);
  }
};

// A date-time is never nil: only the timestamp extension with 4, 8 or 12 data bytes, within
// years 1 to 9999.
template <>
struct ValueCodec<DateTime> {
  static void Write(Writer& writer, DateTime value) { writer.Timestamp(value); }
  static bool Read(DateTime& out, const Event& event, Decoder& decoder) {
    return detail::ReadTimestamp(out, event, decoder);
  }
  static void WriteJson(JsonWriter& json, DateTime value) {
    detail::WriteTimestampJson(json, value);
  }
};

namespace detail {

// Nil or an array of int32, into `Ints` (a std::vector, or a small vector that keeps up to
// `InPlace` numbers inside itself and charges the memory budget only for longer arrays).
template <class Ints, std::size_t InPlace>
struct IntArrayCodec {
  using Array = std::optional<Ints>;
  static void Write(Writer& writer, const Array& value) {
    if (!value) {
      writer.Nil();
      return;
    }
    writer.ArrayHeader(static_cast<std::uint32_t>(value->size()));
    for (const std::int32_t number : *value) {
      writer.Int32(number);
    }
  }
  static bool Read(Array& out, const Event& event, Decoder& decoder) {
    if (event.kind == Event::Kind::Nil) {
      out.reset();
      return true;
    }
    if (event.kind != Event::Kind::Array) {
      return decoder.Mismatch("nil or an array of int32", event);
    }
    if (event.size > InPlace && !decoder.Charge(std::size_t{event.size} * sizeof(std::int32_t))) {
      return false;
    }
    // An array the constructor made is refilled in place: its storage is reused.
    if (!out) {
      out.emplace();
    }
    out->assign(event.size, 0);
    decoder.Push(&*out, VectorFrame<Ints>::kOps);
    return true;
  }
  static void WriteJson(JsonWriter& json, const Array& value) {
    if (!value) {
      json.Null();
      return;
    }
    json.BeginArray();
    for (const std::int32_t number : *value) {
      json.Int(number);
    }
    json.EndArray();
  }
};

}  // namespace detail

template <>
struct ValueCodec<IntArray> : detail::IntArrayCodec<std::vector<std::int32_t>, 0> {};

template <std::size_t N>
struct ValueCodec<SmallIntArray<N>>
    : detail::IntArrayCodec<typename SmallIntArray<N>::value_type, N> {};

template <>
struct ValueCodec<IntMap> {
  static void Write(Writer& writer, const IntMap& value);
  static bool Read(IntMap& out, const Event& event, Decoder& decoder);
  static void WriteJson(JsonWriter& json, const IntMap& value);
};

// A nested record: nil when absent. A decoded record starts from its constructor's defaults.
template <Record R>
struct ValueCodec<Ptr<R>> {
  static void Write(Writer& writer, const Ptr<R>& value) {
    if (!value) {
      writer.Nil();
      return;
    }
    RecordCodec<R>::Write(writer, *value);
  }
  static bool Read(Ptr<R>& out, const Event& event, Decoder& decoder) {
    if (event.kind == Event::Kind::Nil) {
      out.reset();
      return true;
    }
    if (event.kind != Event::Kind::Array) {
      return decoder.Mismatch("nil or a record array", event);
    }
    if (!decoder.Charge(detail::BuildCost<R>())) {
      return false;
    }
    out = std::make_shared<R>();
    decoder.Push(out.get(), RecordCodec<R>::kOps);
    return true;
  }
  static void WriteJson(JsonWriter& json, const Ptr<R>& value) {
    if (!value) {
      json.Null();
      return;
    }
    RecordCodec<R>::WriteJson(json, *value);
  }
};

template <Record R>
struct ValueCodec<List<R>> : detail::RowsCodec<R, List<R>> {};

template <Record R>
struct ValueCodec<RecordArray<R>> : detail::RowsCodec<R, RecordArray<R>> {};

template <class R>
bool detail::RowsFrame<R>::Element(void* target, std::uint32_t index, const Event& event,
                                   Decoder& decoder) {
  if (event.kind == Event::Kind::Nil) {
    return true;
  }
  if (event.kind != Event::Kind::Array) {
    return decoder.Mismatch("nil or a record array", event);
  }
  if (!decoder.Charge(BuildCost<R>())) {
    return false;
  }
  Ptr<R>& row = (*static_cast<std::vector<Ptr<R>>*>(target))[index];
  row = decoder.NewRow<R>();
  decoder.Push(row.get(), RecordCodec<R>::kOps);
  return true;
}

// --- Whole records ---

template <Record T>
void Write(Writer& writer, const T& record) {
  RecordCodec<T>::Write(writer, record);
}

template <Record T>
Bytes Encode(const T& record) {
  Bytes bytes;
  Writer writer(bytes);
  RecordCodec<T>::Write(writer, record);
  return bytes;
}

// An absent record is written as nil.
template <Record T>
Bytes Encode(const Ptr<T>& record) {
  Bytes bytes;
  Writer writer(bytes);
  ValueCodec<Ptr<T>>::Write(writer, record);
  return bytes;
}

// The first MessagePack value of `bytes` as a T; nullptr when it is nil. Throws DecodeError,
// and gives no partial record, when the bytes do not hold a T.
template <Record T>
Ptr<T> Decode(std::span<const std::uint8_t> bytes) {
  Ptr<T> record;
  Decoder::Run(bytes, &record,
               [](void* target, std::uint32_t, const Event& event, Decoder& decoder) {
                 return ValueCodec<Ptr<T>>::Read(*static_cast<Ptr<T>*>(target), event, decoder);
               });
  return record;
}

// A copy that shares nothing with the source, made through the wire: members that are not on
// the wire take their constructor values, and date-times come back as UTC.
template <Record T>
Ptr<T> DeepCopy(const T& record) {
  return Decode<T>(Encode(record));
}

// Whether two records encode to the same bytes.
template <Record T>
bool WireEqual(const T& a, const T& b) {
  return Encode(a) == Encode(b);
}

// The compact JSON text for the log, secrets masked. Text that is not UTF-8 (possible only in
// a record built in code; decoded strings are repaired) is rendered with replacement characters.
template <Record T>
std::string ToJsonText(const T& record) {
  std::string text;
  JsonWriter json(text);
  RecordCodec<T>::WriteJson(json, record);
  return text;
}

// An absent record is rendered as null.
template <Record T>
std::string ToJsonText(const Ptr<T>& record) {
  std::string text;
  JsonWriter json(text);
  ValueCodec<Ptr<T>>::WriteJson(json, record);
  return text;
}

namespace detail {
std::string CutJsonText(std::size_t limit, const std::function<void(JsonWriter&)>& write);
}  // namespace detail

// The JSON text for a log line: at most `limit` bytes of it (whole characters), then, when the
// rest is left out, " ... (N more bytes)". Rendering past the limit only counts, so a huge
// record costs the limit in memory.
template <Record T>
std::string ToJsonText(const T& record, std::size_t limit) {
  return detail::CutJsonText(limit,
                             [&](JsonWriter& json) { RecordCodec<T>::WriteJson(json, record); });
}

template <Record T>
std::string ToJsonText(const Ptr<T>& record, std::size_t limit) {
  return detail::CutJsonText(
      limit, [&](JsonWriter& json) { ValueCodec<Ptr<T>>::WriteJson(json, record); });
}

// The same JSON as a tree (for tools and tests that look members up).
template <class T>
Json ToJson(const T& record) {
  return Json::parse(ToJsonText(record));
}

// The text of a tree; indent -1 is compact. Never throws: text that is not UTF-8 is rendered
// with replacement characters.
std::string JsonText(const Json& json, int indent = -1);

}  // namespace wire
