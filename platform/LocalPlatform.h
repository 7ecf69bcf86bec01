#pragma once
// Every platform stand-in in one place, wired together: what the desktop build and the tests
// hand to the game in place of the phone's SDKs and services. The receiver registry is declared
// first because the plug-ins answer through it.

#include "platform/Platform.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/referrer/LocalInstallReferrer.h"
#include "platform/messaging/ReceiverRegistry.h"
#include "platform/review/LocalReview.h"
#include "platform/update/LocalAppUpdate.h"

namespace platform {

struct LocalPlatform {
  ReceiverRegistry receivers;
  LocalAnalytics analytics;
  LocalAttribution attribution;
  LocalNotifications notifications;
  LocalInstallReferrer installReferrer{receivers};
  LocalReview review;
  LocalAppUpdate appUpdate;

  Platform Services() {
    return {analytics, attribution, notifications, installReferrer, review, appUpdate, receivers};
  }
};

}  // namespace platform
