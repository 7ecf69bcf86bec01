#pragma once
// A news row of the home screen's news list.

#include "engine/time/DateTime.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// One news item. Higher numbers are newer; the home screen marks rows above the last number
// the player has seen as unread.
struct NewsDto {
  std::int32_t news_number = 0;
  wire::String title_jp;
  wire::String des_jp;
  wire::String title_en;
  wire::String des_en;
  wire::String image_url;
  std::int32_t maintenance_remaining_time = 0;

  // Fills the row from a news check. The ko, tw and cn texts are taken and dropped; the
  // remaining time is set only when the maintenance starts at least one whole second after
  // the server time, so a past or imminent start keeps what the row held.
  void DetaSet(std::int32_t news_number_, wire::String title_jp_, wire::String des_jp_,
               wire::String title_en_, wire::String des_en_, const wire::String& title_ko,
               const wire::String& des_ko, const wire::String& title_tw, const wire::String& des_tw,
               const wire::String& title_cn, const wire::String& des_cn, wire::String image_url_,
               engine::DateTime maintenance_start_dateTime, engine::DateTime server_dateTime);

  static constexpr auto kSchema = wire::Schema<7>(
      wire::Field<&NewsDto::news_number>(0, "news_number"),
      wire::Field<&NewsDto::title_jp>(1, "title_jp"), wire::Field<&NewsDto::des_jp>(2, "des_jp"),
      wire::Field<&NewsDto::title_en>(3, "title_en"), wire::Field<&NewsDto::des_en>(4, "des_en"),
      wire::Field<&NewsDto::image_url>(5, "image_url"),
      wire::Field<&NewsDto::maintenance_remaining_time>(6, "maintenance_remaining_time"));
};

// The shape of the server's news check. It has no formatter and never travels; it is kept as
// the parameter list of DetaSet documents it.
struct NewsCheckDto {
  std::int32_t active = 0;
  std::int32_t platform = 0;
  std::int32_t news_number = 0;
  wire::String title_jp, des_jp, title_en, des_en, title_ko, des_ko, title_cn, des_cn, title_tw,
      des_tw, image_url, app_ver_min, app_ver_max;
  std::int32_t maintenance = 0;
  engine::DateTime maintenance_start_dateTime;
  engine::DateTime server_dateTime;
};

}  // namespace Orvessa
