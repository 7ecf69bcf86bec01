/*
 * Wires the platform wrappers at construction and publishes the finished object through one static
 * slot, which Current() reads and the destructor clears. The wrappers are built from the
 * constructor's parameter, while the stored copy serves later calls such as LaunchReviewFlow. The
 * notification controller is left to a load hook, which takes the engine's world when it runs.
 */
#include "services/PlatformServices.h"

#include "services/InAppReviewController.h"

#include "platform/messaging/ReceiverDispatch.h"

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

namespace Orvessa {
namespace {

PlatformServices*& CurrentSlot() {
  static PlatformServices* current = nullptr;
  return current;
}

}  // namespace

// Members are initialised in declaration order, so Firebase must stay declared before
// AnalyticsSend, which takes Firebase.Analytics.
PlatformServices::PlatformServices(platform::Platform platform, engine::Engine& engine,
                                   NotificationContentSource notificationContent)
    : Adjust(platform.attribution),
      Firebase(platform.analytics, platform.remoteConfig),
      AnalyticsSend(engine.GetSettings(), Firebase.Analytics),
      Notification(platform.notifications, engine.GetSettings(), engine.GetDeviceClock()),
      InstallReferrer(platform.installReferrer, platform.receivers),
      AppUpdate(platform.appUpdate),
      m_Platform(platform),
      m_Engine(engine) {
  CurrentSlot() = this;
  platform::ReceiverDispatch::Install(engine, platform.receivers);
  // The hook captures this, so the object must still exist when the first scene has woken.
  engine.GetScenes().AddAppLoadHook(
      engine::AppLoadPhase::AfterFirstSceneAwake, [this, content = std::move(notificationContent)] {
        LocalNotificationController::CreateInstance(m_Engine.GetWorld(), Notification,
                                                    m_Platform.notifications,
                                                    m_Engine.GetSettings(), content);
      });
}

PlatformServices::~PlatformServices() {
  // The test keeps an older object's destruction from clearing the slot after a newer one has
  // taken it.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

PlatformServices* PlatformServices::Current() {
  PlatformServices* current = CurrentSlot();
  if (!current) engine::Log::Error("Orvessa.PlatformServices がありません。");
  return current;
}

ContinuousMeasurement PlatformServices::LoginMeasurement() {
  return ContinuousMeasurement::InHours(
      {m_Engine.GetSettings(), Firebase.Analytics, m_Engine.GetDeviceClock()}, 8, 24, "Login_8_24");
}

engine::Task<> PlatformServices::LaunchReviewFlow() {
  return InAppReviewController::LaunchReviewFlow(m_Platform.review);
}

}  // namespace Orvessa
