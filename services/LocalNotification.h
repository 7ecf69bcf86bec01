#pragma once
// The game's side of the phone's local notifications: the persisted on/off switch (set from
// the settings dialog), the app's one channel, scheduling one notification and cancel-all.

#include "platform/notifications/NotificationService.h"

#include "engine/core/DeviceClock.h"
#include "engine/settings/SettingsStore.h"

#include <string>
#include <string_view>

namespace Orvessa {

// One notification to schedule: shown `DelayTime` seconds after it was scheduled.
struct LocalNotificationData {
  std::string Title;
  std::string Text;
  int DelayTime = 0;
  std::string SmallIcon;
  std::string LargeIcon;
  friend bool operator==(const LocalNotificationData&, const LocalNotificationData&) = default;
};

class LocalNotification {
public:
  static constexpr const char* EnabledKey = "LocalNotification.Enabled";
  static constexpr const char* ChannelId = "Notice";
  static constexpr const char* ChannelName = "General";
  static constexpr const char* Description = "App Notifications";

  LocalNotification(platform::NotificationService& service, engine::SettingsStore& settings,
                    const engine::DeviceClock& clock)
      : m_Service(service), m_Settings(settings), m_Clock(clock) {}

  // On unless the player turned it off; stored as 1 or 0 and flushed at once.
  bool Enabled() const;
  void SetEnabled(bool isEnabled);

  // Registers the channel, once per run.
  void Initialize();
  // Cancels every scheduled and every shown notification of the app.
  void RemoveAll();
  // Schedules on the app's channel for now + `delayTime` seconds of device local time.
  void SetNotification(std::string_view title, std::string_view text, int delayTime, int badge,
                       std::string_view smallIcon, std::string_view largeIcon);

  bool isInitialized = false;  // the channel was registered in this run

private:
  platform::NotificationService& m_Service;
  engine::SettingsStore& m_Settings;
  const engine::DeviceClock& m_Clock;
};

}  // namespace Orvessa
