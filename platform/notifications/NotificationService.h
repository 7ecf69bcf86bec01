#pragma once
// The phone's local-notification service as the game sees it: channels, the permission to post,
// notifications scheduled for a time, and cancel-all.

#include "platform/AsyncOperation.h"

#include "engine/time/DateTime.h"

#include <string>
#include <string_view>

namespace platform {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
  bool canShowBadge = true;
  bool operator==(const NotificationChannel&) const = default;
};

// The answer to a permission request; a request still open is an operation not yet done.
enum class NotificationPermission { NotRequested, Allowed, Denied, DeniedAndDoNotAskAgain };

std::string_view ToString(NotificationPermission permission);

struct ScheduledNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  int badge = 0;
  engine::DateTime fireTime;  // device local time
  bool operator==(const ScheduledNotification&) const = default;
};

class NotificationService {
public:
  virtual ~NotificationService() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Shows the system's permission dialog when it is needed.
  virtual AsyncOperation<NotificationPermission> RequestPermission() = 0;
  // The system drops a notification it may not post (no permission, unknown channel).
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  // Cancels every scheduled notification and removes every shown one of the app.
  virtual void CancelAll() = 0;
};

}  // namespace platform
