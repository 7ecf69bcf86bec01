#pragma once
// The game's wrappers of the platform services for one run, wired once by the program before
// the engine starts. Start-up awaits Firebase.InitializeFirebase(), then measures
// LoginMeasurement(), then sends Adjust.SendEvent("app_open"); the other subsystems send their
// events through Adjust and Firebase.Analytics, the settings dialog reads and writes
// Notification's switch, the title flow reads InstallReferrer and asks AppUpdate, and the home
// screen runs LaunchReviewFlow(). Scenes built by name reach the run's services through
// Current(), as they reach the engine through engine::Engine::Current().

#include "services/AdjustManager.h"
#include "services/ContinuousMeasurement.h"
#include "services/FirebaseAnalyticsSend.h"
#include "services/FirebaseManager.h"
#include "services/InstallReferrerManager.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationController.h"

#include "platform/Platform.h"

#include "engine/core/Engine.h"

#include <string_view>

namespace Orvessa {

class PlatformServices {
public:
  // Adds the per-frame delivery of the plug-ins' messages to `engine`, and the creation of the
  // notification controller once the first scene's objects have woken, before its first frame.
  // `platform` must outlive the engine.
  PlatformServices(platform::Platform platform, engine::Engine& engine,
                   NotificationContentSource notificationContent);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // The services of this run, or null (logged) when the program made none.
  static PlatformServices* Current();

  // The start-up's retention measurement: "Login_8_24", from 8 to 32 hours after the first start.
  ContinuousMeasurement LoginMeasurement();
  engine::Task<> LaunchReviewFlow();
  // The device's browser or mail client; only https and mailto links are opened.
  bool OpenURL(std::string_view url) { return m_Platform.urls.Open(url); }

  AdjustManager Adjust;
  FirebaseManager Firebase;
  FirebaseAnalyticsSend AnalyticsSend;
  LocalNotification Notification;
  InstallReferrerManager InstallReferrer;
  platform::AppUpdateService& AppUpdate;

private:
  platform::Platform m_Platform;
  engine::Engine& m_Engine;
};

}  // namespace Orvessa
