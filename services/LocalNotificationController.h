#pragma once
// Schedules the server's notification rows while the app is in the background: every eligible
// row once when the app loses focus or quits, all cancelled when focus returns. Lives for the
// whole run on the object "LocalNotificationController", made once after the first scene has
// loaded. On its first frame it asks for the notification permission (once per installation
// until the player denies it) and clears what an earlier run left scheduled.

#include "services/LocalNotification.h"
#include "services/NotificationSchedule.h"

#include "platform/notifications/NotificationService.h"

#include "engine/core/Component.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tasks/Task.h"

#include <functional>

namespace Orvessa {

using NotificationContentSource = std::function<NotificationContent()>;

class LocalNotificationController final : public engine::Component {
public:
  static constexpr const char* ObjectName = "LocalNotificationController";
  static constexpr const char* NotificationPermissionDeniedKey = "AqU9fLPH3BnURRym";

  LocalNotificationController(LocalNotification& notification,
                              platform::NotificationService& service,
                              engine::SettingsStore& settings, NotificationContentSource content)
      : m_Notification(notification),
        m_Service(service),
        m_Settings(settings),
        m_Content(std::move(content)) {}

  // Makes the persistent controller object; the dependencies must outlive the run.
  static LocalNotificationController& CreateInstance(engine::World& world,
                                                     LocalNotification& notification,
                                                     platform::NotificationService& service,
                                                     engine::SettingsStore& settings,
                                                     NotificationContentSource content);

  // The player denied the permission; stored, so that later starts never ask again.
  bool NotificationDenied() const;
  void SetNotificationDenied(bool isDenied);

  // Schedules the rows, unless the switch is off or they are already scheduled.
  void SetNotification();
  // Cancels what was scheduled (as regaining focus does).
  void RemoveNotification();
  engine::Task<> RequestNotificationPermission();

  bool isSet = false;  // scheduled and not yet cancelled

protected:
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override { SetNotification(); }

private:
  LocalNotification& m_Notification;
  platform::NotificationService& m_Service;
  engine::SettingsStore& m_Settings;
  NotificationContentSource m_Content;
};

}  // namespace Orvessa
