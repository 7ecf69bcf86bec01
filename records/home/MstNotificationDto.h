#pragma once

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>

namespace Orvessa {

// A local notification to schedule when the app loses focus or quits: rows of type 1 only,
// `value` seconds after scheduling; debug rows only for a debug account.
struct MstNotificationDto {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t value = 0;
  wire::String message_jp;
  wire::String message_en;
  std::int32_t version = 0;
  bool debug = false;

  static constexpr auto kSchema =
      wire::Schema<7>(wire::Field<&MstNotificationDto::id>(0, "id"),
                      wire::Field<&MstNotificationDto::type>(1, "type"),
                      wire::Field<&MstNotificationDto::value>(2, "value"),
                      wire::Field<&MstNotificationDto::message_jp>(3, "message_jp"),
                      wire::Field<&MstNotificationDto::message_en>(4, "message_en"),
                      wire::Field<&MstNotificationDto::version>(5, "version"),
                      wire::Field<&MstNotificationDto::debug>(6, "debug"));
};

}  // namespace Orvessa
