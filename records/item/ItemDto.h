#pragma once

#include "records/wire/Schema.h"

#include <cstdint>
#include <string>

namespace Orvessa {

// One kind of item (a skill the player can use in a game). Filled only on the client, by the
// item table ItemConfig; no reply carries it.
struct ItemDto {
  std::int32_t id = 0;    // 1 to 9
  std::int32_t tier = 0;  // 1 to 4
  // Not on the wire: the localisation key of the name ("item_1" ...) and a short description.
  std::string name;
  std::string comment;

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&ItemDto::id>(0, "id"), wire::Field<&ItemDto::tier>(1, "tier"));
};

}  // namespace Orvessa
