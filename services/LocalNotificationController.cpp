/*
 * Ties the app's focus to its scheduled notifications. Start asks for permission and clears old
 * ones; losing focus or quitting builds the list from content read at that moment and schedules
 * it; regaining focus cancels it. isSet links the two sides, so that neither takes effect twice in
 * a row.
 */
#include "services/LocalNotificationController.h"

#include "platform/WaitForAnswer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

namespace Orvessa {

LocalNotificationController& LocalNotificationController::CreateInstance(
    engine::World& world, LocalNotification& notification, platform::NotificationService& service,
    engine::SettingsStore& settings, NotificationContentSource content) {
  auto& object = world.CreateObject(ObjectName);
  object.KeepAcrossScenes();
  return object.AddComponent<LocalNotificationController>(notification, service, settings,
                                                          std::move(content));
}

bool LocalNotificationController::NotificationDenied() const {
  return m_Settings.GetInt(NotificationPermissionDeniedKey) == 1;
}

void LocalNotificationController::SetNotificationDenied(bool isDenied) {
  m_Settings.SetInt(NotificationPermissionDeniedKey, isDenied ? 1 : 0);
  m_Settings.Flush();
}

void LocalNotificationController::Start() {
  StartRoutine(RequestNotificationPermission());
  m_Notification.Initialize();
  // Calls RemoveAll directly: isSet starts false in each run, so RemoveNotification would return
  // early and leave an earlier run's notifications in place.
  m_Notification.RemoveAll();
}

void LocalNotificationController::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) {
    RemoveNotification();
  } else {
    SetNotification();
  }
}

void LocalNotificationController::SetNotification() {
  // Losing focus and then quitting both lead here; the isSet test keeps the rows from being
  // scheduled twice.
  if (!m_Notification.Enabled() || isSet) return;
  isSet = true;
  for (const auto& data : BuildNotifications(m_Content())) {
    m_Notification.SetNotification(data.Title, data.Text, data.DelayTime, 1, data.SmallIcon,
                                   data.LargeIcon);
  }
}

void LocalNotificationController::RemoveNotification() {
  // The switch is not tested here, so turning it off does not keep already scheduled rows from
  // being cancelled.
  if (!isSet) return;
  isSet = false;
  m_Notification.RemoveAll();
}

engine::Task<> LocalNotificationController::RequestNotificationPermission() {
  if (NotificationDenied()) co_return;
  const auto request = m_Service.RequestPermission();
  co_await platform::WaitForAnswer(request);
  // A failed request stores nothing, so the next start asks again; Result is read only after this
  // test.
  if (request.HasFailed()) {
    engine::Log::Warning("LocalNotificationController: permission request failed: " +
                         request.Error());
    co_return;
  }
  const auto answer = request.Result();
  if (answer == platform::NotificationPermission::Denied ||
      answer == platform::NotificationPermission::DeniedAndDoNotAskAgain) {
    SetNotificationDenied(true);
  }
}

}  // namespace Orvessa
