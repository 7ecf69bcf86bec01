/*
 * Carries one ad through load, show and close as a chain of reports. Load and Show start the work,
 * and the network's callbacks, or the test branches in their place, end in the report methods. A
 * report that changes the status does so at once on the calling thread, then posts its log lines,
 * ad handling and listener call through OnMainLoop. The status can therefore run ahead of m_Ad and
 * of what the listener has heard. The two subclasses only fill in a Kind.
 */
#include "services/ads/AdClientBase.h"

#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"

#include <exception>
#include <sstream>
#include <utility>

namespace Orvessa {
namespace {

constexpr std::string_view kRevenueSource = "admob_sdk";

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

// The switch has no default; a value outside the enumeration falls through to "None".
std::string_view ToString(AdStatus status) {
  switch (status) {
    case AdStatus::None:
      return "None";
    case AdStatus::Loading:
      return "Loading";
    case AdStatus::Loaded:
      return "Loaded";
    case AdStatus::FailedLoaded:
      return "FailedLoaded";
    case AdStatus::Show:
      return "Show";
    case AdStatus::Closed:
      return "Closed";
  }
  return "None";
}

AdClientBase::AdClientBase(Kind kind, AdClientServices services, AdUnit unit, bool isTestClient)
    : adUnit(std::move(unit)),
      isTest(isTestClient),
      m_Kind(kind),
      m_Services(services),
      m_MainLoop(engine::Scheduler::Main()) {}

AdClientBase::~AdClientBase() { ForgetAd(); }

// The posted work holds the client weakly, so a queued report does not keep it alive. The client
// must be owned by a shared_ptr: otherwise weak_from_this() is empty and the work is silently
// dropped.
void AdClientBase::OnMainLoop(std::function<void(AdClientBase&)> work) {
  m_MainLoop.Post([weak = weak_from_this(), work = std::move(work)] {
    if (auto self = weak.lock()) work(*self);
  });
}

// m_Ad is emptied before Destroy runs, so a nested or repeated call finds nothing and an ad is not
// destroyed twice.
void AdClientBase::ForgetAd() {
  if (auto ad = std::exchange(m_Ad, nullptr)) ad->Destroy();
}

// An ignored call leaves the earlier listener in place. Loading is set before the request goes
// out, so a callback that came back immediately would not have its result overwritten. A test
// client is already Loaded when this returns, but its listener hears of it later, through the main
// loop.
void AdClientBase::Load(IAdEvent* listener) {
  if (IsLoadingOrLoaded()) return;
  adEvent = listener;
  m_Status = AdStatus::Loading;
  if (isTest) {
    LoadReport(nullptr);
    return;
  }
  // A rewarded client still holds its last ad here, because closing does not drop it; the old ad
  // goes before a new one is requested.
  ForgetAd();
  try {
    engine::Log::Debug(m_Kind.loading);
    std::weak_ptr<AdClientBase> weak = weak_from_this();
    m_Services.network.Load(
        m_Kind.format, adUnit.id(), platform::AdRequest{},
        [weak](std::shared_ptr<platform::FullScreenAd> ad, std::optional<std::string> error) {
          auto self = weak.lock();
          if (!self) return;
          // A missing ad counts as a failure even without an error text, and an error counts even
          // when an ad came with it.
          if (!ad || error) {
            self->FailedLoadReport(error.value_or(""));
            return;
          }
          self->LoadReport(std::move(ad));
        });
  } catch (const std::exception& failure) {
    // A request that cannot even be made fails the load now, so a waiting show ends at once.
    engine::Log::Error(Join(m_Kind.loadRequestError, failure.what()));
    FailedLoadReport(failure.what());
  }
}

// The client owns the ad, so callbacks holding the client strongly could form a cycle that keeps
// both alive. Each event locks the weak pointer and does nothing once the client is gone.
void AdClientBase::SubscribeTo(const std::shared_ptr<platform::FullScreenAd>& ad) {
  std::weak_ptr<AdClientBase> weak = weak_from_this();
  platform::AdEvents events;
  events.onOpened = [weak] {
    if (auto self = weak.lock()) self->OpeningReport();
  };
  events.onClosed = [weak] {
    if (auto self = weak.lock()) self->ClosedReport();
  };
  events.onFailedToOpen = [weak](const std::string& error) {
    if (auto self = weak.lock()) self->FailedToOpenReport(error);
  };
  events.onPaid = [weak](const platform::AdValue& value) {
    if (auto self = weak.lock()) self->RevenueReport(value);
  };
  ad->SetEvents(std::move(events));
}

void AdClientBase::Show() {
  // The status has passed through Show to Closed before this returns, while the listener's calls
  // are still queued. The reward is reported after the close, so its status exchange finds Closed
  // and changes nothing.
  if (isTest) {
    OpeningReport();
    ClosedReport();
    if (m_Kind.isRewarded) RewardReport();
    return;
  }
  // The status turns Loaded before the posted work stores m_Ad, so a Show in between ends here and
  // is reported as a failure.
  if (!m_Ad) {
    FailedToOpenReport("no ad is loaded");
    return;
  }
  std::function<void()> onReward;
  if (m_Kind.isRewarded) {
    onReward = [weak = weak_from_this()] {
      if (auto self = weak.lock()) self->RewardReport();
    };
  }
  m_Ad->Show(std::move(onReward));
}

// The ad travels inside the posted work, so m_Ad is touched on the main loop alone. A null ad
// comes from a test client and skips the storing and subscribing.
void AdClientBase::LoadReport(std::shared_ptr<platform::FullScreenAd> ad) {
  m_Status = AdStatus::Loaded;
  OnMainLoop([ad = std::move(ad)](AdClientBase& client) {
    if (ad) {
      engine::Log::Debug(Join(client.m_Kind.loaded, ad->ResponseInfo()));
      client.m_Ad = ad;
      client.SubscribeTo(ad);
    }
    if (!client.m_Kind.loadedEvent.empty()) engine::Log::Debug(client.m_Kind.loadedEvent);
    if (client.adEvent) client.adEvent->OnAdLoaded(client.ClassName());
  });
}

// Once the status is FailedLoaded a new Load is accepted, so the listener may start one from its
// reaction.
void AdClientBase::FailedLoadReport(std::string error) {
  m_Status = AdStatus::FailedLoaded;
  OnMainLoop([error = std::move(error)](AdClientBase& client) {
    engine::Log::Error(Join(client.m_Kind.loadError, error));
    engine::Log::Error(Join(client.m_Kind.failedToLoad, error));
    if (client.m_Kind.forgetsAdAtEnd) client.ForgetAd();
    if (client.adEvent) client.adEvent->OnAdFailedToLoad();
  });
}

void AdClientBase::OpeningReport() {
  m_Status = AdStatus::Show;
  OnMainLoop([](AdClientBase& client) {
    engine::Log::Debug(client.m_Kind.opened);
    if (client.adEvent) client.adEvent->OnAdOpening();
  });
}

void AdClientBase::ClosedReport() {
  m_Status = AdStatus::Closed;
  OnMainLoop([](AdClientBase& client) {
    engine::Log::Debug(client.m_Kind.closed);
    if (client.m_Kind.forgetsAdAtEnd) client.ForgetAd();
    if (client.adEvent) client.adEvent->OnAdClosed();
  });
}

// An ad that fails to open reaches the listener as OnAdFailedToLoad, so invokers end the show and
// retry by the same path as for a failed load.
void AdClientBase::FailedToOpenReport(std::string error) {
  m_Status = AdStatus::FailedLoaded;
  OnMainLoop([error = std::move(error)](AdClientBase& client) {
    engine::Log::Error(Join(client.m_Kind.failedToOpen, error));
    if (client.m_Kind.forgetsAdAtEnd) client.ForgetAd();
    if (client.adEvent) client.adEvent->OnAdFailedToLoad();
  });
}

// Only Show may turn into Closed here. If the close came first and the listener has already begun
// the next load, the status is Loading, and a plain store of Closed would hide that load and let a
// second one start.
void AdClientBase::RewardReport() {
  AdStatus onScreen = AdStatus::Show;
  m_Status.compare_exchange_strong(onScreen, AdStatus::Closed);
  OnMainLoop([](AdClientBase& client) {
    engine::Log::Debug("HandleRewardBasedVideoRewarded event received");
    if (client.adEvent) client.adEvent->OnAdRewarded();
  });
}

// The amount arrives in millionths of the currency unit: 2500 micros become 0.0025. The status is
// left alone, since payment does not change the ad's stage.
void AdClientBase::RevenueReport(platform::AdValue value) {
  OnMainLoop([value = std::move(value)](AdClientBase& client) {
    // Single precision, as the attribution service's ad-revenue record takes it.
    const float amount = static_cast<float>(value.valueMicros) / 1000000.0f;
    client.m_Services.attribution.TrackAdRevenue(
        {std::string(kRevenueSource), amount, value.currencyCode});
    std::ostringstream line;
    line << client.m_Kind.revenue << amount << ", CurrencyCode " << value.currencyCode;
    engine::Log::Debug(line.str());
  });
}

AdMobInterstitial::AdMobInterstitial(AdClientServices services, AdUnit unit, bool isTestClient)
    : AdClientBase(
          Kind{
              .className = "AdMobInterstitial",
              .format = platform::AdFormat::Interstitial,
              .loading = "Loading the interstitial ad.",
              .loadRequestError = "AdmobInterstitial.Load:Error:",
              .loadError = "interstitial ad failed to load an ad with error : ",
              .loaded = "Interstitial ad loaded with response : ",
              .loadedEvent = {},
              .opened = "Interstitial ad full screen content opened.",
              .closed = "Interstitial ad full screen content closed.",
              .failedToLoad = "Interstitial ad failed to load with error : ",
              .failedToOpen = "Interstitial ad failed to open full screen content with error : ",
              .revenue = "Adjust trackAdRevenue(AdMob Interstitial) : Value",
              .isRewarded = false,
              .forgetsAdAtEnd = true,
          },
          services, std::move(unit), isTestClient) {}

// With forgetsAdAtEnd false, the ad stays in m_Ad after closing or failing, until the next Load or
// the destructor destroys it.
AdMobVideo::AdMobVideo(AdClientServices services, AdUnit unit, bool isTestClient)
    : AdClientBase(
          Kind{
              .className = "AdMobVideo",
              .format = platform::AdFormat::Rewarded,
              .loading = "Loading the rewarded ad.",
              .loadRequestError = "AdmobVideo.Load:Error:",
              .loadError = "Rewarded ad failed to load an ad with error : ",
              .loaded = "Rewarded ad loaded with response : ",
              .loadedEvent = "HandleRewardBasedVideoLoaded event received",
              .opened = "Rewarded ad full screen content opened.",
              .closed = "Rewarded ad full screen content closed.",
              .failedToLoad = "Rewarded ad failed to load with error : ",
              .failedToOpen = "Rewarded ad failed to open full screen content with error : ",
              .revenue = "Adjust trackAdRevenue(AdMob Reward) : Value",
              .isRewarded = true,
              .forgetsAdAtEnd = false,
          },
          services, std::move(unit), isTestClient) {}

}  // namespace Orvessa
