#pragma once
// Members that the client takes for granted in a reply. A record lists them beside its schema:
//
//   static constexpr auto kRequired = wire::Required<&GameResultMpo::userdata,
//   &GameResultMpo::rewardDto>;
//
// The server client runs RequireMembers on every decoded reply, so a reply that lacks one fails
// like any other bad reply instead of handing a null to the screens. A required nested record
// is checked with its own kRequired, if it has one.

#include "records/wire/Reader.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace wire {

template <auto... Members>
struct RequiredMembers {};

template <auto... Members>
inline constexpr RequiredMembers<Members...> Required{};

// A reply without a member that the client takes for granted.
class MissingMemberError : public DecodeError {
public:
  using DecodeError::DecodeError;
};

template <class T>
std::optional<std::string> FindMissingMember(const T& record);

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class R>
struct IsSharedPtr<std::shared_ptr<R>> : std::true_type {};

template <class T, auto Member>
std::optional<std::string> MissingAt(const T& record) {
  const auto& value = record.*Member;
  const std::string_view name = FieldName<T, Member>();
  if (!value) {
    return std::string(name);
  }
  using Value = std::remove_cvref_t<decltype(value)>;
  if constexpr (IsSharedPtr<Value>::value) {
    if (auto inner = FindMissingMember(*value)) {
      return std::string(name) + "." + *inner;
    }
  }
  return std::nullopt;
}

template <class T, auto... Members>
std::optional<std::string> FindMissing(const T& record, RequiredMembers<Members...>) {
  std::optional<std::string> missing;
  ((missing = missing ? missing : MissingAt<T, Members>(record)), ...);
  return missing;
}

}  // namespace detail

// The path of the first required member that is absent ("rewardDto.getExpDtos"), else nothing.
template <class T>
std::optional<std::string> FindMissingMember(const T& record) {
  if constexpr (requires { T::kRequired; }) {
    return detail::FindMissing(record, T::kRequired);
  } else {
    return std::nullopt;
  }
}

template <class T>
void RequireMembers(const T& record) {
  if (auto missing = FindMissingMember(record)) {
    throw MissingMemberError(std::string(TypeName<T>()) + " reply lacks " + *missing);
  }
}

}  // namespace wire
