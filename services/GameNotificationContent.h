#pragma once
// What the notification controller reads of the game when the app goes to the background:
// the server's notification rows and the account's debug flag (GameData), the UI language
// (Localization) and the app's name in it (AppData).

#include "services/NotificationSchedule.h"

namespace Orvessa {

NotificationContent ReadGameNotificationContent();

}  // namespace Orvessa
