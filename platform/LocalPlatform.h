#pragma once
// Every platform stand-in in one place, wired together: what the desktop build and the tests
// hand to the game in place of the phone's SDKs and services. The receiver registry is declared
// first because the plug-ins answer through it. Links are only recorded unless the program asks
// for the desktop's browser and mail client.

#include "platform/Platform.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/messaging/ReceiverRegistry.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/referrer/LocalInstallReferrer.h"
#include "platform/review/LocalReview.h"
#include "platform/system/UrlOpener.h"
#include "platform/update/LocalAppUpdate.h"

#include "engine/assets/Assets.h"

namespace platform {

struct LocalPlatform {
  ReceiverRegistry receivers;
  LocalAnalytics analytics;
  // Served from the asset folder's RemoteConfig.json.
  LocalRemoteConfig remoteConfig{engine::Assets::DefaultRoot() / "RemoteConfig.json"};
  LocalAttribution attribution;
  LocalNotifications notifications;
  LocalInstallReferrer installReferrer{receivers};
  LocalReview review;
  LocalAppUpdate appUpdate;
  RecordingUrlOpener urls;
  DesktopUrlOpener desktopUrls;

  enum class Links { Record, OpenOnDesktop };

  Platform Services(Links links = Links::Record) {
    UrlOpener& opener = links == Links::OpenOnDesktop ? static_cast<UrlOpener&>(desktopUrls) : urls;
    return {analytics, remoteConfig, attribution, notifications, installReferrer,
            review,    appUpdate,    receivers,   opener};
  }
};

}  // namespace platform
