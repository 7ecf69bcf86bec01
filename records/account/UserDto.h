#pragma once

#include "records/item/ItemConfig.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>
#include <vector>

namespace Orvessa {

// The player's account as the game server keeps it: identifiers, profile, level, the two
// currencies, item stock, stage and collection progress, roulette counters, play totals and the
// end times of the timed boosts. Replies replace the cached copy whole; it is never merged.
//
// The item operations expect both item arrays to exist with one entry per item kind (the
// constructor makes them so; a decoded record has what the server sent) and throw
// std::out_of_range otherwise. Totals are added in 64 bits and saturate to the int32 range.
struct UserDto {
  std::int32_t id = 0;  // not on the wire
  std::int32_t platform = 0;
  wire::String generate_id;  // the account's login credential
  wire::String public_id;
  wire::String language;
  wire::String name;
  wire::String referrer;
  wire::DateTime insert_datetime;
  wire::DateTime insert_date;
  wire::DateTime update_datetime;
  wire::DateTime update_date;
  wire::String app_ver;
  wire::String model;
  wire::String icon;
  std::int32_t level = 0;
  std::int32_t current_exp = 0;
  std::int32_t ticket = 0;
  std::int32_t free_ticket = 0;
  wire::IntArray paid_item_list = ItemConfig::ZeroPerItem();
  wire::IntArray free_item_list = ItemConfig::ZeroPerItem();
  std::int32_t reward_count = 0;
  wire::DateTime last_login_bonus_date;
  std::int32_t total_bingo = 0;
  std::int32_t total_card = 0;
  std::int32_t tutorial = 0;
  std::int32_t total_login_count = 0;
  std::int32_t debug = 0;
  std::int32_t coin = 0;
  std::int32_t delete_request_status = 0;
  std::int32_t current_stage = 0;
  wire::String current_collection;
  std::int32_t last_stage_completed = 0;
  std::int32_t bank_volume = 0;
  wire::DateTime last_bank_reset_datetime;  // not on the wire
  std::int32_t free_roulette_play = 0;
  std::int32_t paid_roulette_buy = 0;
  std::int32_t paid_roulette_count = 0;
  wire::DateTime specialbundle_end_datetime;
  std::int32_t play_time = 0;
  std::int32_t play_count = 0;
  wire::DateTime unlimited_ticket_end_datetime;
  wire::DateTime unlimited_item_end_datetime;
  wire::DateTime daub_end_datetime;
  wire::DateTime stage3bundle_end_datetime;

  // Bingo coins, paid and free together.
  std::int32_t GetTotalTicket() const;
  // Paid and free stock of the item at itemIndex (the item id - 1).
  std::int32_t GetTotalItem(int itemIndex) const;
  // GetTotalItem of every entry of free_item_list.
  std::vector<std::int32_t> GetTotalItems() const;
  void AddItem(int itemIndex, std::int32_t addNum, bool free);
  // Adds each entry when addItems has one per item kind; otherwise changes nothing.
  void AddItems(const wire::IntArray& addItems, bool free);

  // The timed boosts, against the server clock's current time: on until and including the end.
  bool IsUltimitedTicketOn(wire::DateTime serverNow) const {
    return unlimited_ticket_end_datetime >= serverNow;
  }
  bool IsUltimitedItemOn(wire::DateTime serverNow) const {
    return unlimited_item_end_datetime >= serverNow;
  }
  bool IsDaubAlertOn(wire::DateTime serverNow) const { return daub_end_datetime >= serverNow; }

  // The piece numbers of current_collection ("1_2_5" gives 1, 2, 5), in text order. Throws
  // std::invalid_argument when a part is not a decimal int32 (an empty part included).
  std::vector<std::int32_t> GetCollectionList() const;

  // A copy through the wire that shares nothing with this record.
  wire::Ptr<UserDto> CreateDeepCopiedUserDto() const;

  static constexpr auto kSchema = wire::Schema<43>(  // key 28 retired
      wire::Field<&UserDto::platform>(0, "platform"),
      wire::Field<&UserDto::generate_id>(1, "generate_id", wire::kSecret),
      wire::Field<&UserDto::public_id>(2, "public_id"),
      wire::Field<&UserDto::language>(3, "language"), wire::Field<&UserDto::name>(4, "name"),
      wire::Field<&UserDto::referrer>(5, "referrer"),
      wire::Field<&UserDto::insert_datetime>(6, "insert_datetime"),
      wire::Field<&UserDto::insert_date>(7, "insert_date"),
      wire::Field<&UserDto::update_datetime>(8, "update_datetime"),
      wire::Field<&UserDto::update_date>(9, "update_date"),
      wire::Field<&UserDto::app_ver>(10, "app_ver"), wire::Field<&UserDto::model>(11, "model"),
      wire::Field<&UserDto::icon>(12, "icon"), wire::Field<&UserDto::level>(13, "level"),
      wire::Field<&UserDto::current_exp>(14, "current_exp"),
      wire::Field<&UserDto::ticket>(15, "ticket"),
      wire::Field<&UserDto::free_ticket>(16, "free_ticket"),
      wire::Field<&UserDto::paid_item_list>(17, "paid_item_list"),
      wire::Field<&UserDto::free_item_list>(18, "free_item_list"),
      wire::Field<&UserDto::reward_count>(19, "reward_count"),
      wire::Field<&UserDto::last_login_bonus_date>(20, "last_login_bonus_date"),
      wire::Field<&UserDto::total_bingo>(21, "total_bingo"),
      wire::Field<&UserDto::total_card>(22, "total_card"),
      wire::Field<&UserDto::tutorial>(23, "tutorial"),
      wire::Field<&UserDto::total_login_count>(24, "total_login_count"),
      wire::Field<&UserDto::debug>(25, "debug"), wire::Field<&UserDto::coin>(26, "coin"),
      wire::Field<&UserDto::delete_request_status>(27, "delete_request_status"),
      wire::Field<&UserDto::current_stage>(29, "current_stage"),
      wire::Field<&UserDto::current_collection>(30, "current_collection"),
      wire::Field<&UserDto::last_stage_completed>(31, "last_stage_completed"),
      wire::Field<&UserDto::bank_volume>(32, "bank_volume"),
      wire::Field<&UserDto::free_roulette_play>(33, "free_roulette_play"),
      wire::Field<&UserDto::paid_roulette_buy>(34, "paid_roulette_buy"),
      wire::Field<&UserDto::paid_roulette_count>(35, "paid_roulette_count"),
      wire::Field<&UserDto::specialbundle_end_datetime>(36, "specialbundle_end_datetime"),
      wire::Field<&UserDto::play_time>(37, "play_time"),
      wire::Field<&UserDto::play_count>(38, "play_count"),
      wire::Field<&UserDto::unlimited_ticket_end_datetime>(39, "unlimited_ticket_end_datetime"),
      wire::Field<&UserDto::unlimited_item_end_datetime>(40, "unlimited_item_end_datetime"),
      wire::Field<&UserDto::daub_end_datetime>(41, "daub_end_datetime"),
      wire::Field<&UserDto::stage3bundle_end_datetime>(42, "stage3bundle_end_datetime"));
};

}  // namespace Orvessa
