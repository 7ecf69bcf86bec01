/*
 * Moves the kept texts of a news check into the row and turns two timestamps into a countdown in
 * seconds.
 */
#include "records/news/NewsDto.h"

#include "records/Totals.h"

namespace Orvessa {

void NewsDto::DetaSet(std::int32_t news_number_, wire::String title_jp_, wire::String des_jp_,
                      wire::String title_en_, wire::String des_en_, const wire::String&,
                      const wire::String&, const wire::String&, const wire::String&,
                      const wire::String&, const wire::String&, wire::String image_url_,
                      engine::DateTime maintenance_start_dateTime,
                      engine::DateTime server_dateTime) {
  // These six members are overwritten on each call, even with null or empty texts; only the
  // countdown can survive from earlier.
  news_number = news_number_;
  title_jp = std::move(title_jp_);
  des_jp = std::move(des_jp_);
  title_en = std::move(title_en_);
  des_en = std::move(des_en_);
  image_url = std::move(image_url_);
  // Whole seconds, the fraction dropped (toward zero), so 0.9 s gives 0 and keeps the field.
  const std::int64_t seconds = (maintenance_start_dateTime.Ticks() - server_dateTime.Ticks()) /
                               engine::TimeSpan::TicksPerSecond;
  if (seconds >= 1) {
    // A tick difference can span more seconds than an int32 holds (2,147,483,647, about 68 years),
    // hence SaturateToInt32 instead of a plain cast.
    maintenance_remaining_time = SaturateToInt32(seconds);
  }
}

}  // namespace Orvessa
