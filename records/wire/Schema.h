#pragma once
// The compile-time declaration of a record's wire layout, written once beside its fields:
//
//   struct MstLevelDto {
//     int32_t level = 0;
//     wire::SmallIntArray<4> tier = wire::SmallIntArray<4>(std::in_place, 4, 0);
//     int32_t ticket = 0;
//     static constexpr auto kSchema = wire::Schema<7>(   // 7 elements; keys 1, 3-5 retired
//         wire::Field<&MstLevelDto::level>(0, "level"),
//         wire::Field<&MstLevelDto::tier>(2, "tier"),
//         wire::Field<&MstLevelDto::ticket>(6, "ticket"));
//   };
//
// Element i of the record's array is the field with key i; keys that no field holds are retired
// (written as nil, skipped on read). Keys must ascend and stay below the element count; a list
// that breaks this does not compile. Encoding, decoding, copying and JSON rendering all come
// from this one declaration (Codec.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace wire {

enum class FieldFlags : std::uint8_t {
  None = 0,
  // A credential: rendered masked in JSON and logs. The bytes on the wire are unchanged.
  Secret = 1,
};

inline constexpr FieldFlags kSecret = FieldFlags::Secret;

namespace detail {

template <class MemberPointer>
struct MemberPointerTraits;

template <class C, class V>
struct MemberPointerTraits<V C::*> {
  using Owner = C;
  using Value = V;
};

}  // namespace detail

// One member of a record: its key (element number), the server's name for it and its flags.
template <auto Member>
struct Field {
  using Owner = typename detail::MemberPointerTraits<decltype(Member)>::Owner;
  using Value = typename detail::MemberPointerTraits<decltype(Member)>::Value;
  static constexpr auto kMember = Member;

  constexpr Field(int key, std::string_view name, FieldFlags flags = FieldFlags::None)
      : key(key), name(name), flags(flags) {}

  template <class R>
  static constexpr Value& Of(R& record) {
    return record.*Member;
  }
  template <class R>
  static constexpr const Value& Of(const R& record) {
    return record.*Member;
  }

  constexpr bool IsSecret() const { return flags == FieldFlags::Secret; }

  int key;
  std::string_view name;
  FieldFlags flags;
};

// A member that the codec reaches through the record's reader and writer: it is written from
// `Getter`, and each decoded value is handed to `Setter` once its element has been read whole,
// so a record that overrides its writers sees every decoded value pass through them. The value
// is read into `Storage` first (in place, as containers need) and taken out of it again, zero,
// before the writer gets it, so the member holds only what a writer stored.
template <auto Storage, auto Getter, auto Setter>
struct Property : Field<Storage> {
  using typename Field<Storage>::Value;
  static constexpr bool kIsProperty = true;

  constexpr Property(int key, std::string_view name, FieldFlags flags = FieldFlags::None)
      : Field<Storage>(key, name, flags) {}

  // The value to write, through the reader (a copy: readers may return by value). The decoder
  // reads into Of(record), the storage, and then calls Store.
  template <class R>
  static Value Get(const R& record) {
    return (record.*Getter)();
  }
  template <class R>
  static void Store(R& record) {
    (record.*Setter)(std::exchange(record.*Storage, Value{}));
  }
};

// A field of a base record as a field of `Derived`. A class that adds no wire member of its own
// and only overrides the base's writers declares
//   static constexpr auto kSchema = wire::InheritedSchema<Derived>(Base::kSchema);
// and is then a record by itself, decoded as itself; one that adds members after the base's
// declares them with wire::ExtendedSchema<Derived, ElementCount>(Base::kSchema, fields...).
template <class Derived, class F>
struct InheritedField : F {
  using Owner = Derived;
  constexpr explicit InheritedField(const F& field) : F(field) {}
};

// The fields of one record in key order and the number of elements its array has.
template <int ElementCount, class... Fields>
struct RecordSchema {
  static constexpr int kElementCount = ElementCount;
  static constexpr std::size_t kFieldCount = sizeof...(Fields);
  std::tuple<Fields...> fields;

  // The keys, field by field.
  constexpr std::array<int, kFieldCount> Keys() const {
    return std::apply(
        [](const auto&... field) { return std::array<int, kFieldCount>{field.key...}; }, fields);
  }
};

template <int ElementCount, class... Fields>
constexpr bool HasValidKeys(const RecordSchema<ElementCount, Fields...>& schema) {
  int previous = -1;
  for (const int key : schema.Keys()) {
    if (key <= previous || key >= ElementCount) {
      return false;
    }
    previous = key;
  }
  return true;
}

namespace detail {
// Deliberately not constexpr: reaching it during constant evaluation stops the compilation at
// the faulty declaration, with this name in the message.
void RecordKeysMustAscendAndStayBelowTheElementCount();
}  // namespace detail

template <int ElementCount, class... Fields>
consteval RecordSchema<ElementCount, Fields...> Schema(Fields... fields) {
  static_assert(ElementCount >= 1, "a record writes at least one element");
  RecordSchema<ElementCount, Fields...> schema{std::tuple<Fields...>(fields...)};
  if (!HasValidKeys(schema)) {
    detail::RecordKeysMustAscendAndStayBelowTheElementCount();
  }
  return schema;
}

namespace detail {
template <class Derived, int ElementCount, std::size_t... I, int BaseCount, class... Fields,
          class... More>
consteval auto ExtendedSchema(const RecordSchema<BaseCount, Fields...>& base,
                              std::index_sequence<I...>, More... more) {
  return Schema<ElementCount>(InheritedField<Derived, Fields>(std::get<I>(base.fields))...,
                              more...);
}
}  // namespace detail

// A derived record's schema: the base's fields (as fields of `Derived`) followed by `more`.
template <class Derived, int ElementCount, int BaseCount, class... Fields, class... More>
consteval auto ExtendedSchema(const RecordSchema<BaseCount, Fields...>& base, More... more) {
  return detail::ExtendedSchema<Derived, ElementCount>(base, std::index_sequence_for<Fields...>{},
                                                       more...);
}

template <class Derived, int BaseCount, class... Fields>
consteval auto InheritedSchema(const RecordSchema<BaseCount, Fields...>& base) {
  return ExtendedSchema<Derived, BaseCount>(base);
}

// The unqualified name of a type, taken from the compiler's own spelling of a function
// signature (GCC and Clang: "... [with T = Orvessa::UserDto]" / "... [T = UserDto]").
template <class T>
constexpr std::string_view TypeName() {
  std::string_view name = __PRETTY_FUNCTION__;
  const std::size_t start = name.find("T = ") + 4;
  std::size_t end = name.find_first_of(";]", start);
  name = name.substr(start, end - start);
  const std::size_t scope = name.rfind("::");
  return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

// A record type: a class with a valid kSchema of its own (not only one inherited from a base,
// which would silently drop the derived members).
template <class T>
concept Record = requires {
  T::kSchema;
  T::kSchema.kElementCount;
}
&&[]<std::size_t... I>(std::index_sequence<I...>) {
  using Tuple = decltype(T::kSchema.fields);
  return (std::is_same_v<typename std::tuple_element_t<I, Tuple>::Owner, T> || ...);
}
(std::make_index_sequence<std::tuple_size_v<decltype(T::kSchema.fields)>>{});

template <class T>
struct RecordInfo {
  static_assert(Record<T>, "a record declares its own kSchema with at least one of its own fields");
  static_assert(HasValidKeys(T::kSchema),
                "record keys must ascend and stay below the element count");
  static constexpr int kElementCount = T::kSchema.kElementCount;
  static constexpr std::string_view kName = TypeName<T>();
};

// The schema field that declares member pointer M of record T (for names in messages).
template <class T, auto M>
constexpr std::string_view FieldName() {
  std::string_view name;
  std::apply(
      [&](const auto&... field) {
        ((name =
              std::is_same_v<std::remove_cvref_t<decltype(field)>, Field<M>> ? field.name : name),
         ...);
      },
      T::kSchema.fields);
  return name;
}

}  // namespace wire

namespace wire {

// A list of record types (the registry of all records, the typed test suite).
template <class... Types>
struct TypeList {
  static constexpr std::size_t kSize = sizeof...(Types);
};

}  // namespace wire
