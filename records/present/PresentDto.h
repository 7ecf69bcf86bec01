#pragma once
// A present of the present box, and what kinds of present there are.

#include "engine/time/DateTime.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// What a present gives; PresentDto::present_type carries these values as a plain int32, so an
// unknown number still decodes.
enum class PresentType : std::int32_t {
  Coin = 0,
  Ticket = 1,  // bingo coins
  Item1 = 2,
  Item2 = 3,
  Item3 = 4,
  Item4 = 5,
  Item5 = 6,
  Item6 = 7,
  Item7 = 8,
  Item8 = 9,
  Item9 = 10,
  Unlimited_Ticket = 11,  // hours of the unlimited bingo-coin boost
  Unlimited_Item = 12,    // hours of the unlimited-item boost
  Daub = 13,              // hours of the daub-alert boost
};

// One present of the box: waiting while get_flag is 0, in the history once it is 1.
struct PresentDto {
  std::int32_t id = 0;
  wire::String generate_id;
  std::int32_t present_type = 0;  // a Present::PresentType value
  std::int32_t volume = 0;        // amount, or hours for the three boosts
  std::int32_t free = 0;
  wire::String description;
  engine::DateTime insert_time;
  engine::DateTime update_time;
  std::int32_t get_flag = 0;
  std::int32_t debug = 0;  // not on the wire

  static constexpr auto kSchema = wire::Schema<9>(
      wire::Field<&PresentDto::id>(0, "id"),
      wire::Field<&PresentDto::generate_id>(1, "generate_id", wire::kSecret),
      wire::Field<&PresentDto::present_type>(2, "present_type"),
      wire::Field<&PresentDto::volume>(3, "volume"), wire::Field<&PresentDto::free>(4, "free"),
      wire::Field<&PresentDto::description>(5, "description"),
      wire::Field<&PresentDto::insert_time>(6, "insert_time"),
      wire::Field<&PresentDto::update_time>(7, "update_time"),
      wire::Field<&PresentDto::get_flag>(8, "get_flag"));
};

}  // namespace Orvessa
