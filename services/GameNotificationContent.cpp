#include "services/GameNotificationContent.h"

#include "foundation/data/AppData.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"

#include <string>

namespace Orvessa {

NotificationContent ReadGameNotificationContent() {
  NotificationContent content;
  content.rows = GameData::NotificationList();
  content.isDebugAccount = GameData::UserDto()->debug != 0;
  content.isJapanese = Localization::Language() == Localization::Japanese;
  content.appName = std::string(AppData::AppName[content.isJapanese ? 0 : 1]);
  return content;
}

}  // namespace Orvessa
