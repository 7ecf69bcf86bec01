/*
 * Keeps channels, permission and scheduled notifications in memory. Answers to permission requests
 * are not pushed here: each request is kept in a list and read only when Permission() runs.
 * Schedule() and SetPermission() go through Permission() first, so they work on the current state.
 */
#include "platform/notifications/LocalNotifications.h"

#include "platform/system/PlatformLog.h"

#include <algorithm>

namespace platform {
namespace {
constexpr std::string_view kService = "Notifications";
}

std::string_view ToString(NotificationPermission permission) {
  switch (permission) {
    case NotificationPermission::NotRequested:
      return "NotRequested";
    case NotificationPermission::Allowed:
      return "Allowed";
    case NotificationPermission::Denied:
      return "Denied";
    case NotificationPermission::DeniedAndDoNotAskAgain:
      return "DeniedAndDoNotAskAgain";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "NotRequested";
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  // Registering a channel again updates it, as on the phone.
  const auto existing = std::find_if(m_Channels.begin(), m_Channels.end(),
                                     [&](const auto& known) { return known.id == channel.id; });
  if (existing != m_Channels.end()) {
    *existing = channel;
  } else {
    m_Channels.push_back(channel);
  }
  LogInfo(kService, "channel " + channel.id + " registered");
}

AsyncOperation<NotificationPermission> LocalNotifications::RequestPermission() {
  auto request = m_PermissionAnswer.Start();
  m_OpenRequests.push_back(request);
  return request;
}

// A failed request leaves the permission as it was. Two requests finished since the last call,
// Denied and then Allowed, leave Allowed.
NotificationPermission LocalNotifications::Permission() {
  // A held request may have been answered since; the latest answer becomes the permission.
  std::erase_if(m_OpenRequests, [this](const auto& request) {
    if (!request.IsDone()) return false;
    if (!request.HasFailed()) m_Permission = request.Result();
    return true;
  });
  return m_Permission;
}

void LocalNotifications::SetPermission(NotificationPermission permission) {
  // Takes in finished requests first; otherwise the next Permission() call would put their older
  // answer over the value set here. A request still open can replace it once answered.
  Permission();
  m_Permission = permission;
}

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
  const bool hasChannel =
      std::any_of(m_Channels.begin(), m_Channels.end(),
                  [&](const auto& channel) { return channel.id == notification.channelId; });
  if (!hasChannel) {
    LogWarning(kService,
               "dropped \"" + notification.title + "\": no channel " + notification.channelId);
    return;
  }
  // Permission() has just refreshed m_Permission, so the log line below may read the field
  // directly.
  if (Permission() != NotificationPermission::Allowed) {
    LogWarning(kService, "dropped \"" + notification.title + "\": permission " +
                             std::string(ToString(m_Permission)));
    return;
  }
  m_Scheduled.push_back(notification);
  LogInfo(kService,
          "scheduled \"" + notification.title + "\" for " + notification.fireTime.ToString());
}

void LocalNotifications::CancelAll() {
  // Counts each call, even with nothing scheduled. Channels and permission stay.
  ++m_CancelAllCount;
  m_Scheduled.clear();
  LogInfo(kService, "all cancelled");
}

}  // namespace platform
