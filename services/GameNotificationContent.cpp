#include "services/GameNotificationContent.h"

#include "engine/log/Log.h"

namespace Orvessa {

NotificationContent ReadGameNotificationContent() {
  engine::Log::Warning(
      "GameData, Localization and AppData are not there yet: no notification rows to schedule");
  return {};
}

}  // namespace Orvessa
