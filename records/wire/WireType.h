#pragma once
// The names of wire types and of their formatters, as the formatter table lists them:
// "UserDto" / "UserDtoFormatter", "List<AdDto>" / "ListFormatter<AdDto>",
// "CardDto[]" / "ArrayFormatter<CardDto>", "Dictionary<int, int>", "MarkType" /
// "MarkTypeFormatter".

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <string>
#include <type_traits>

namespace wire {

enum class FormatterKind { RecordArray, Map, RecordList, Enumeration, Record };

template <class T>
struct WireType;

template <Record R>
struct WireType<R> {
  static constexpr FormatterKind kKind = FormatterKind::Record;
  static constexpr int kElementCount = RecordInfo<R>::kElementCount;
  static std::string Name() { return std::string(RecordInfo<R>::kName); }
  static std::string FormatterName() { return Name() + "Formatter"; }
};

template <Record R>
struct WireType<Ptr<R>> : WireType<R> {};

template <Record R>
struct WireType<List<R>> {
  static constexpr FormatterKind kKind = FormatterKind::RecordList;
  static constexpr int kElementCount = 0;
  static std::string Name() { return "List<" + WireType<R>::Name() + ">"; }
  static std::string FormatterName() { return "ListFormatter<" + WireType<R>::Name() + ">"; }
};

template <Record R>
struct WireType<RecordArray<R>> {
  static constexpr FormatterKind kKind = FormatterKind::RecordArray;
  static constexpr int kElementCount = 0;
  static std::string Name() { return WireType<R>::Name() + "[]"; }
  static std::string FormatterName() { return "ArrayFormatter<" + WireType<R>::Name() + ">"; }
};

template <>
struct WireType<IntMap> {
  static constexpr FormatterKind kKind = FormatterKind::Map;
  static constexpr int kElementCount = 0;
  static std::string Name() { return "Dictionary<int, int>"; }
  static std::string FormatterName() { return "DictionaryFormatter<int, int>"; }
};

template <class E>
requires std::is_enum_v<E>
struct WireType<E> {
  static constexpr FormatterKind kKind = FormatterKind::Enumeration;
  static constexpr int kElementCount = 0;
  static std::string Name() { return std::string(TypeName<E>()); }
  static std::string FormatterName() { return Name() + "Formatter"; }
};

// Whether a member type needs a formatter of the table (records, lists, arrays, the map and
// enumerations do; integers, bools, strings, date-times and int32 arrays are basic values).
template <class T>
concept HasTableFormatter = requires {
  WireType<T>::kKind;
};

}  // namespace wire
