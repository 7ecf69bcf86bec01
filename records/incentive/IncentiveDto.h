/*
 * Lays out a list of incentive rows for the wire: the reply holds an error and the list, and each
 * row holds its own settings. Both records pair their members with numbered keys in kSchema, so
 * reordering the struct leaves the keys unchanged. A new row starts with zero numbers and false
 * flags.
 */
#pragma once
// Incentive rows: declared for the server's sake; nothing in the client creates or reads them.

#include "engine/time/DateTime.h"
#include "records/MessagePackObjectBase.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

struct IncentiveDto {
  std::int32_t id = 0;
  std::int32_t spot = 0;
  bool active = false;
  wire::String language;
  std::int32_t firstView = 0;
  bool last = false;
  std::int32_t interval = 0;
  std::int32_t incentiveType = 0;
  std::int32_t incentiveVolume = 0;
  wire::String title;
  wire::String message;
  wire::String textOk;
  wire::String textNg;
  wire::String imageName;  // a sprite name of the asset index, never a path
  wire::String url;
  wire::String appVer;
  engine::DateTime start;
  engine::DateTime end;

  // The size is the highest key plus one: keys 0 to 17 give 18, and a field added at key 18 needs
  // 19. Retired keys still count, as in UserDto, where 42 fields have size 43.
  static constexpr auto kSchema = wire::Schema<18>(
      wire::Field<&IncentiveDto::id>(0, "id"), wire::Field<&IncentiveDto::spot>(1, "spot"),
      wire::Field<&IncentiveDto::active>(2, "active"),
      wire::Field<&IncentiveDto::language>(3, "language"),
      wire::Field<&IncentiveDto::firstView>(4, "firstView"),
      wire::Field<&IncentiveDto::last>(5, "last"),
      wire::Field<&IncentiveDto::interval>(6, "interval"),
      wire::Field<&IncentiveDto::incentiveType>(7, "incentiveType"),
      wire::Field<&IncentiveDto::incentiveVolume>(8, "incentiveVolume"),
      wire::Field<&IncentiveDto::title>(9, "title"),
      wire::Field<&IncentiveDto::message>(10, "message"),
      wire::Field<&IncentiveDto::textOk>(11, "textOk"),
      wire::Field<&IncentiveDto::textNg>(12, "textNg"),
      wire::Field<&IncentiveDto::imageName>(13, "imageName"),
      wire::Field<&IncentiveDto::url>(14, "url"), wire::Field<&IncentiveDto::appVer>(15, "appVer"),
      wire::Field<&IncentiveDto::start>(16, "start"), wire::Field<&IncentiveDto::end>(17, "end"));
};

struct IncentiveMpo : MessagePackObjectBase {
  wire::List<IncentiveDto> incentiveList;

  // Declared because the constructor below would otherwise suppress the implicit default one.
  IncentiveMpo() = default;
  // Takes the list by value and moves it into the member.
  explicit IncentiveMpo(wire::List<IncentiveDto> list) : incentiveList(std::move(list)) {}

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&IncentiveMpo::error>(0, "error"),
                      wire::Field<&IncentiveMpo::incentiveList>(1, "incentiveList"));
};

}  // namespace Orvessa
