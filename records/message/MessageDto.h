#pragma once
// The operator message of the home data, and the retired message receipt row.

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// The operator message that the home start-up shows in its message dialog when the home data
// carries one; the dialog sends `id` back with ReceiveMessage when the player answers it.
struct MessageDto {
  std::int32_t id = 0;
  wire::String title;
  wire::String description;

  static constexpr auto kSchema = wire::Schema<3>(
      wire::Field<&MessageDto::id>(0, "id"), wire::Field<&MessageDto::title>(1, "title"),
      wire::Field<&MessageDto::description>(2, "description"));
};

// A message number in slot 1 behind a retired slot 0. Nothing sends or reads it; it is kept
// so that its bytes stay what the server knows.
struct ReceiptMessageSendDto {
  std::int32_t id = 0;

  static constexpr auto kSchema = wire::Schema<2>(  // key 0 retired
      wire::Field<&ReceiptMessageSendDto::id>(1, "id"));
};

}  // namespace Orvessa
