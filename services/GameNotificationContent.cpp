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
  // Read when the app goes away: a first read of the language must not store one then.
  content.isJapanese = Localization::PeekLanguage() == Localization::Japanese;
  content.appName = std::string(AppData::AppName[content.isJapanese ? 0 : 1]);
  return content;
}

}  // namespace Orvessa
