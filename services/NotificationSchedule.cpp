/*
 * Filters the server's rows into notifications in the chosen language and orders them by delay; an
 * absent row list gives an empty result.
 */
#include "services/NotificationSchedule.h"

#include <algorithm>

namespace Orvessa {

std::vector<LocalNotificationData> BuildNotifications(const NotificationContent& content) {
  std::vector<LocalNotificationData> notifications;
  if (!content.rows) return notifications;
  for (const auto& row : *content.rows) {
    if (!row || row->type != 1) continue;
    if (row->debug && !content.isDebugAccount) continue;
    const auto& text = content.isJapanese ? row->message_jp : row->message_en;
    // A missing message does not drop the row: it is kept with an empty text.
    notifications.push_back({.Title = content.appName,
                             .Text = text.value_or(""),
                             .DelayTime = row->value,
                             .SmallIcon = kNotificationSmallIcon,
                             .LargeIcon = kNotificationLargeIcon});
  }
  // Delays of 300, 60 and 300 become 60, 300, 300, with the two equal ones still in the server's
  // order.
  std::stable_sort(notifications.begin(), notifications.end(),
                   [](const auto& a, const auto& b) { return a.DelayTime < b.DelayTime; });
  return notifications;
}

}  // namespace Orvessa
