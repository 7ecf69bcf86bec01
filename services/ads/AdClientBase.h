#pragma once
// An ad client wraps one ad of the ad network for its ad unit: it loads the ad, shows it, keeps
// its status for the invokers that poll it every frame, tells its invoker of every change
// through IAdEvent, and reports the revenue of each shown ad to the attribution service.
//
// The network reports on a thread of its own. There the client only records the new status
// (an atomic, so the main loop sees it at its next test); the log lines, the ad object, the
// revenue report and the invoker's reaction all move to the main loop. A report that reaches
// the main loop after the client is gone is dropped.
//
// One client serves every show of its kind, one load at a time, and keeps at most one ad.
// AdMobInterstitial and AdMobVideo differ only in their texts and in the reward; a client
// marked isTest simulates its ad without the network (and reports no revenue).

#include "services/ads/AdStatus.h"
#include "services/ads/AdUnit.h"
#include "services/ads/IAdEvent.h"

#include "platform/ads/AdNetwork.h"
#include "platform/attribution/AttributionService.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Scheduler;
}

namespace Orvessa {

// What a client needs of the platform; both must outlive the clients.
struct AdClientServices {
  platform::AdNetwork& network;
  platform::AttributionService& attribution;
};

class AdClientBase : public std::enable_shared_from_this<AdClientBase> {
public:
  virtual ~AdClientBase();
  AdClientBase(const AdClientBase&) = delete;
  AdClientBase& operator=(const AdClientBase&) = delete;

  // Starts a load for the listener; ignored while Loading or Loaded. Main thread.
  void Load(IAdEvent* listener);
  // Shows the loaded ad (the invokers call it only when the status is Loaded). Main thread.
  void Show();
  virtual void Close() {}
  virtual bool LoadEnd() { return false; }

  // Any thread.
  AdStatus adStatus() const { return m_Status.load(); }
  // A load is under way or its ad waits to be shown, so a new load would be ignored.
  bool IsLoadingOrLoaded() const {
    const AdStatus status = adStatus();
    return status == AdStatus::Loading || status == AdStatus::Loaded;
  }
  // "AdMobInterstitial" or "AdMobVideo".
  std::string_view ClassName() const { return m_Kind.className; }

  AdUnit adUnit;
  bool isTest = false;
  // The listener of the last load.
  IAdEvent* adEvent = nullptr;

protected:
  // The fixed texts and ways of one kind of client.
  struct Kind {
    std::string_view className;
    platform::AdFormat format;
    std::string_view loading;           // "Loading the ... ad."
    std::string_view loadRequestError;  // "Admob....Load:Error:"
    std::string_view loadError;         // the load callback's error line
    std::string_view loaded;            // "... loaded with response : "
    std::string_view loadedEvent;       // rewarded only
    std::string_view opened;
    std::string_view closed;
    std::string_view failedToLoad;
    std::string_view failedToOpen;
    std::string_view revenue;  // "Adjust trackAdRevenue(...) : Value"
    bool isRewarded = false;
    bool forgetsAdAtEnd = false;  // the interstitial drops its ad once closed or failed
  };

  AdClientBase(Kind kind, AdClientServices services, AdUnit unit, bool isTestClient);

private:
  // Runs `work` on the main loop while this client lives.
  void OnMainLoop(std::function<void(AdClientBase&)> work);
  void ForgetAd();
  void SubscribeTo(const std::shared_ptr<platform::FullScreenAd>& ad);

  // The reports; each records the status where it arrives and moves the rest to the main loop.
  // `ad` is the network's loaded ad; none for a test client, which simulates its ad.
  void LoadReport(std::shared_ptr<platform::FullScreenAd> ad);
  void FailedLoadReport(std::string error);
  void OpeningReport();
  void ClosedReport();
  void FailedToOpenReport(std::string error);
  void RewardReport();
  void RevenueReport(platform::AdValue value);

  const Kind m_Kind;  // string views of literals
  AdClientServices m_Services;
  engine::Scheduler& m_MainLoop;
  std::atomic<AdStatus> m_Status{AdStatus::None};
  std::shared_ptr<platform::FullScreenAd> m_Ad;  // main thread only
};

class AdMobInterstitial final : public AdClientBase {
public:
  // Made with make_shared: the network's reports hold the client weakly.
  AdMobInterstitial(AdClientServices services, AdUnit unit, bool isTestClient);
};

class AdMobVideo final : public AdClientBase {
public:
  AdMobVideo(AdClientServices services, AdUnit unit, bool isTestClient);
};

}  // namespace Orvessa
