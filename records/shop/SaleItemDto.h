#pragma once
// A sale bundle row of the home data.

#include "engine/time/DateTime.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// One sale bundle: its store identifier, purchase limit, contents and boost hours. The boosts'
// end times come only with the account record; these hours are only shown.
struct SaleItemDto {
  wire::String product_id;
  std::int32_t type = 0;
  std::int32_t limit = 0;
  engine::DateTime start_date_time;
  engine::DateTime end_date_time;
  std::int32_t ticket = 0;
  std::int32_t free_ticket = 0;
  std::int32_t item = 0;
  std::int32_t free_item = 0;
  std::int32_t tier1rate = 0;
  std::int32_t tier2rate = 0;
  std::int32_t tier3rate = 0;
  std::int32_t tier4rate = 0;
  std::int32_t time_limit = 0;
  std::int32_t unlimited_item_time = 0;
  std::int32_t daub_alert_time = 0;
  std::int32_t unlimited_ticket_time = 0;

  static constexpr auto kSchema = wire::Schema<17>(
      wire::Field<&SaleItemDto::product_id>(0, "product_id"),
      wire::Field<&SaleItemDto::type>(1, "type"), wire::Field<&SaleItemDto::limit>(2, "limit"),
      wire::Field<&SaleItemDto::start_date_time>(3, "start_date_time"),
      wire::Field<&SaleItemDto::end_date_time>(4, "end_date_time"),
      wire::Field<&SaleItemDto::ticket>(5, "ticket"),
      wire::Field<&SaleItemDto::free_ticket>(6, "free_ticket"),
      wire::Field<&SaleItemDto::item>(7, "item"),
      wire::Field<&SaleItemDto::free_item>(8, "free_item"),
      wire::Field<&SaleItemDto::tier1rate>(9, "tier1rate"),
      wire::Field<&SaleItemDto::tier2rate>(10, "tier2rate"),
      wire::Field<&SaleItemDto::tier3rate>(11, "tier3rate"),
      wire::Field<&SaleItemDto::tier4rate>(12, "tier4rate"),
      wire::Field<&SaleItemDto::time_limit>(13, "time_limit"),
      wire::Field<&SaleItemDto::unlimited_item_time>(14, "unlimited_item_time"),
      wire::Field<&SaleItemDto::daub_alert_time>(15, "daub_alert_time"),
      wire::Field<&SaleItemDto::unlimited_ticket_time>(16, "unlimited_ticket_time"));
};

}  // namespace Orvessa
