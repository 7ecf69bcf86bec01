#pragma once
// Stage, level and unlimited-item master rows: sent by the server, only read by the client.

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>
#include <utility>

namespace Orvessa {

// One stage: its collection, the price of a card, how the numbers of a game are dealt (per
// column: the player's pool and the further numbers for the rivals), the rivals and the bingo
// limit.
struct MstStageDto {
  std::int32_t stage_id = 0;
  std::int32_t collection_num = 0;
  std::int32_t price = 0;
  std::int32_t bingo_limit_percent = 0;
  std::int32_t b_num = 0;
  std::int32_t i_num = 0;
  std::int32_t n_num = 0;
  std::int32_t g_num = 0;
  std::int32_t o_num = 0;
  std::int32_t b_cpu_add_num = 0;
  std::int32_t i_cpu_add_num = 0;
  std::int32_t n_cpu_add_num = 0;
  std::int32_t g_cpu_add_num = 0;
  std::int32_t o_cpu_add_num = 0;
  std::int32_t rivals_num = 0;
  std::int32_t rivals_card_min = 0;
  std::int32_t rivals_card_max = 0;

  static constexpr auto kSchema = wire::Schema<17>(
      wire::Field<&MstStageDto::stage_id>(0, "stage_id"),
      wire::Field<&MstStageDto::collection_num>(1, "collection_num"),
      wire::Field<&MstStageDto::price>(2, "price"),
      wire::Field<&MstStageDto::bingo_limit_percent>(3, "bingo_limit_percent"),
      wire::Field<&MstStageDto::b_num>(4, "b_num"), wire::Field<&MstStageDto::i_num>(5, "i_num"),
      wire::Field<&MstStageDto::n_num>(6, "n_num"), wire::Field<&MstStageDto::g_num>(7, "g_num"),
      wire::Field<&MstStageDto::o_num>(8, "o_num"),
      wire::Field<&MstStageDto::b_cpu_add_num>(9, "b_cpu_add_num"),
      wire::Field<&MstStageDto::i_cpu_add_num>(10, "i_cpu_add_num"),
      wire::Field<&MstStageDto::n_cpu_add_num>(11, "n_cpu_add_num"),
      wire::Field<&MstStageDto::g_cpu_add_num>(12, "g_cpu_add_num"),
      wire::Field<&MstStageDto::o_cpu_add_num>(13, "o_cpu_add_num"),
      wire::Field<&MstStageDto::rivals_num>(14, "rivals_num"),
      wire::Field<&MstStageDto::rivals_card_min>(15, "rivals_card_min"),
      wire::Field<&MstStageDto::rivals_card_max>(16, "rivals_card_max"));
};

// One player level and the total experience at which it is reached.
struct MstLevelDto {
  std::int32_t level = 0;
  std::int32_t exp_required = 0;
  wire::SmallIntArray<4> tier =
      wire::SmallIntArray<4>(std::in_place, 4, 0);  // per item tier; unread
  std::int32_t ticket = 0;

  static constexpr auto kSchema = wire::Schema<7>(  // keys 3 to 5 retired
      wire::Field<&MstLevelDto::level>(0, "level"),
      wire::Field<&MstLevelDto::exp_required>(1, "exp_required"),
      wire::Field<&MstLevelDto::tier>(2, "tier"), wire::Field<&MstLevelDto::ticket>(6, "ticket"));
};

// The relative weights of the four item tiers when the unlimited-item boost draws a skill.
struct UnlimitedItem {
  std::int32_t id = 0;
  std::int32_t tier1_weight = 0;
  std::int32_t tier2_weight = 0;
  std::int32_t tier3_weight = 0;
  std::int32_t tier4_weight = 0;

  static constexpr auto kSchema =
      wire::Schema<5>(wire::Field<&UnlimitedItem::id>(0, "id"),
                      wire::Field<&UnlimitedItem::tier1_weight>(1, "tier1_weight"),
                      wire::Field<&UnlimitedItem::tier2_weight>(2, "tier2_weight"),
                      wire::Field<&UnlimitedItem::tier3_weight>(3, "tier3_weight"),
                      wire::Field<&UnlimitedItem::tier4_weight>(4, "tier4_weight"));
};

}  // namespace Orvessa
