#pragma once

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <string_view>
#include <utility>

namespace Orvessa {

// Base of the game's own request and reply records: `error` is element 0 of every derived
// record's array, whose own members start at key 1. The server sets "maintenance" while it is
// down for maintenance; no other value means anything to the client.
struct MessagePackObjectBase {
  static constexpr std::string_view kMaintenance = "maintenance";

  MessagePackObjectBase() = default;
  explicit MessagePackObjectBase(wire::String error) : error(std::move(error)) {}

  // Exact, ordinal comparison; nil is no maintenance.
  bool IsMaintenance() const { return error && *error == kMaintenance; }

  wire::String error;

  static constexpr auto kSchema =
      wire::Schema<1>(wire::Field<&MessagePackObjectBase::error>(0, "error"));
};

}  // namespace Orvessa
