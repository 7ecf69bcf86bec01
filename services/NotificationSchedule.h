#pragma once
// Which of the server's notification rows become local notifications, with what texts, in
// what order: rows of type 1 only, debug rows only for a debug account, the texts in the UI
// language, ordered by delay (equal delays keep the server's order).

#include "services/LocalNotification.h"

#include "records/home/MstNotificationDto.h"

#include <string_view>
#include <vector>

namespace Orvessa {

// What scheduling reads of the game's state when the app goes to the background.
struct NotificationContent {
  wire::List<MstNotificationDto> rows;  // GameData.NotificationList
  bool isDebugAccount = false;          // the account record's debug is not 0
  bool isJapanese = false;              // the saved UI language
  std::string appName;                  // the app's name in that language
};

inline constexpr const char* kNotificationSmallIcon = "icon_0";
inline constexpr const char* kNotificationLargeIcon = "icon_1";

std::vector<LocalNotificationData> BuildNotifications(const NotificationContent& content);

}  // namespace Orvessa
