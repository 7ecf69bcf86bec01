#pragma once
// The general settings reply, requested once per run at start-up.

#include "records/MessagePackObjectBase.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>

namespace Orvessa {

// A row of generic numbered and text fields whose meaning depends on `id`; the client reads
// only the row with id 1 (int1: the change-icon tutorial, int2: the change-name tutorial).
struct GeneralDto {
  std::int32_t id = 0;
  bool active = false;
  std::int32_t int1 = 0;
  std::int32_t int2 = 0;
  std::int32_t int3 = 0;
  std::int32_t int4 = 0;
  std::int32_t int5 = 0;
  wire::String string1;
  wire::String string2;
  wire::String string3;
  wire::String string4;
  wire::String string5;
  wire::String common;
  wire::DateTime start;
  wire::DateTime end;

  static constexpr auto kSchema = wire::Schema<15>(
      wire::Field<&GeneralDto::id>(0, "id"), wire::Field<&GeneralDto::active>(1, "active"),
      wire::Field<&GeneralDto::int1>(2, "int1"), wire::Field<&GeneralDto::int2>(3, "int2"),
      wire::Field<&GeneralDto::int3>(4, "int3"), wire::Field<&GeneralDto::int4>(5, "int4"),
      wire::Field<&GeneralDto::int5>(6, "int5"), wire::Field<&GeneralDto::string1>(7, "string1"),
      wire::Field<&GeneralDto::string2>(8, "string2"),
      wire::Field<&GeneralDto::string3>(9, "string3"),
      wire::Field<&GeneralDto::string4>(10, "string4"),
      wire::Field<&GeneralDto::string5>(11, "string5"),
      wire::Field<&GeneralDto::common>(12, "common"), wire::Field<&GeneralDto::start>(13, "start"),
      wire::Field<&GeneralDto::end>(14, "end"));
};

// A legal text; the first row's Japanese text becomes the stored terms of use.
struct LegalTextDto {
  std::int32_t id = 0;
  std::int32_t platform = 0;
  std::int32_t ver = 0;
  wire::String text_jp;  // may hold "{0}" where the app's name goes
  wire::String text_en;

  static constexpr auto kSchema = wire::Schema<5>(
      wire::Field<&LegalTextDto::id>(0, "id"), wire::Field<&LegalTextDto::platform>(1, "platform"),
      wire::Field<&LegalTextDto::ver>(2, "ver"), wire::Field<&LegalTextDto::text_jp>(3, "text_jp"),
      wire::Field<&LegalTextDto::text_en>(4, "text_en"));
};

// Reply of GetGeneralList. Returned as it came: no maintenance test on this road.
struct GeneralJson : MessagePackObjectBase {
  wire::List<GeneralDto> generalList;
  wire::List<LegalTextDto> legalTextList;

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&GeneralJson::error>(0, "error"),
                      wire::Field<&GeneralJson::generalList>(1, "generalList"),
                      wire::Field<&GeneralJson::legalTextList>(2, "legalTextList"));
};

}  // namespace Orvessa
