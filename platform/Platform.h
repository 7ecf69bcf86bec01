#pragma once
// The phone's SDKs and services as the game reaches them: one reference per interface (the
// link opener stands for the OS's "open this URL"). The
// desktop build and the tests fill it from LocalPlatform; the receiver registry is how the
// native plug-ins answer.

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/messaging/ReceiverRegistry.h"
#include "platform/notifications/NotificationService.h"
#include "platform/referrer/InstallReferrerPlugin.h"
#include "platform/review/ReviewService.h"
#include "platform/system/UrlOpener.h"
#include "platform/update/AppUpdateService.h"

namespace platform {

struct Platform {
  AnalyticsService& analytics;
  RemoteConfigService& remoteConfig;
  AttributionService& attribution;
  NotificationService& notifications;
  InstallReferrerPlugin& installReferrer;
  ReviewService& review;
  AppUpdateService& appUpdate;
  ReceiverRegistry& receivers;
  UrlOpener& urls;
};

}  // namespace platform
