#pragma once
// The login bonus: today's state with the days of the bonus cycle.

#include "records/item/ItemConfig.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>

namespace Orvessa {

// One day of the bonus cycle: bingo coins and free items (one count per item kind).
struct MstLoginBonusDto {
  std::int32_t day = 0;
  std::int32_t ticket = 0;
  wire::IntArray free_item_list = ItemConfig::ZeroPerItem();

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&MstLoginBonusDto::day>(0, "day"),
                      wire::Field<&MstLoginBonusDto::ticket>(1, "ticket"),
                      wire::Field<&MstLoginBonusDto::free_item_list>(2, "free_item_list"));
};

struct LoginBonusDto {
  wire::List<MstLoginBonusDto> mstBonusList;  // the days in order, one per dialog cell
  std::int32_t bonusIndex = 0;                // the position of the day to receive now
  bool canReceive = false;

  static constexpr auto kSchema = wire::Schema<4>(  // key 0 retired
      wire::Field<&LoginBonusDto::mstBonusList>(1, "mstBonusList"),
      wire::Field<&LoginBonusDto::bonusIndex>(2, "bonusIndex"),
      wire::Field<&LoginBonusDto::canReceive>(3, "canReceive"));
};

}  // namespace Orvessa
