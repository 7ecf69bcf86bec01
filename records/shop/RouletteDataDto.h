#pragma once
// Roulette prize rows and the reply of one spin.

#include "records/MessagePackObjectBase.h"
#include "records/account/UserDto.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// What a roulette prize is. No member has the value 0, and an unknown number decodes as it is.
enum class UserAssetsType : std::int32_t {
  Item1 = 1,
  Item2 = 2,
  Item3 = 3,
  Item4 = 4,
  Item5 = 5,
  Item6 = 6,
  Item7 = 7,
  Item8 = 8,
  Item9 = 9,
  Coin = 10,
  Ticket = 11,  // bingo coins
};

// One prize of the free (paid 0) or the paid (paid 1) wheel.
struct RouletteDataDto {
  std::int32_t id = 0;
  UserAssetsType type = UserAssetsType{0};
  std::int32_t volume = 0;
  std::int32_t paid = 0;
  std::int32_t weight = 0;  // the server draws; the client never reads it

  static constexpr auto kSchema = wire::Schema<6>(  // key 0 retired
      wire::Field<&RouletteDataDto::id>(1, "id"), wire::Field<&RouletteDataDto::type>(2, "type"),
      wire::Field<&RouletteDataDto::volume>(3, "volume"),
      wire::Field<&RouletteDataDto::paid>(4, "paid"),
      wire::Field<&RouletteDataDto::weight>(5, "weight"));
};

// Reply of PlayRoulette: the account after the spin and the prize the server drew.
struct RouletteMpo : MessagePackObjectBase {
  wire::Ptr<UserDto> userDto;
  wire::Ptr<RouletteDataDto> get_item;

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&RouletteMpo::error>(0, "error"),
                      wire::Field<&RouletteMpo::userDto>(1, "userDto"),
                      wire::Field<&RouletteMpo::get_item>(2, "get_item"));
  static constexpr auto kRequired = wire::Required<&RouletteMpo::userDto, &RouletteMpo::get_item>;
};

}  // namespace Orvessa
