#pragma once
// Stand-in for the phone's notification service: keeps the registered channels and the list of
// scheduled notifications, honours the permission (a notification that may not be posted is
// dropped with a log line, as the system drops it silently) and cancel-all. Tests set the
// permission directly or script the answer of the next permission request.

#include "platform/ScriptedAnswer.h"
#include "platform/notifications/NotificationService.h"

#include <vector>

namespace platform {

class LocalNotifications final : public NotificationService {
public:
  void RegisterChannel(const NotificationChannel& channel) override;
  AsyncOperation<NotificationPermission> RequestPermission() override;
  void Schedule(const ScheduledNotification& notification) override;
  void CancelAll() override;

  // Script: the player's answer to the permission dialog (Allowed unless told otherwise); it
  // becomes the permission once the request is answered.
  ScriptedAnswer<NotificationPermission>& PermissionAnswer() { return m_PermissionAnswer; }
  // As if the player changed it in the phone's settings, after any answer given so far.
  void SetPermission(NotificationPermission permission);
  NotificationPermission Permission();

  const std::vector<NotificationChannel>& Channels() const { return m_Channels; }
  const std::vector<ScheduledNotification>& Scheduled() const { return m_Scheduled; }
  int CancelAllCount() const { return m_CancelAllCount; }

private:
  ScriptedAnswer<NotificationPermission> m_PermissionAnswer{NotificationPermission::Allowed};
  NotificationPermission m_Permission = NotificationPermission::NotRequested;
  std::vector<AsyncOperation<NotificationPermission>> m_OpenRequests;
  std::vector<NotificationChannel> m_Channels;
  std::vector<ScheduledNotification> m_Scheduled;
  int m_CancelAllCount = 0;
};

}  // namespace platform
