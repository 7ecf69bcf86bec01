#pragma once
// The ads of one run: starts the ad network when the app starts (waiting at most 5 s for it),
// then builds the two invokers from their assets "Ad/AdInterstitial" and "Ad/AdVideo" (the ad
// units come from there) and initialises them. It owns the ad configuration (AdManager), which
// the home screen's start-up feeds with SetAd.
//
// The network's start callback only sets a flag, which InitializeSDK polls once per frame. An
// invoker whose asset is missing or unreadable is logged and stays absent; its Show then runs
// the caller's actions at once.
//
// Made by the program for one run, before the engine's frames start; it must outlive them.

#include "services/ads/AdInterstitial.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideo.h"

#include "platform/ads/AdNetwork.h"
#include "platform/attribution/AttributionService.h"

#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Assets;
class SettingsStore;
}  // namespace engine

namespace Orvessa {

class AdPresenter {
public:
  struct Services {
    platform::AdNetwork& network;
    platform::AttributionService& attribution;
    engine::SettingsStore& settings;
    const engine::Assets& assets;
    // The device's network reachability (the HTTP client's).
    std::function<bool()> isNetworkReachable;
  };

  static constexpr std::string_view AdResourcePath = "Ad";
  static constexpr int kStartTimeOutSeconds = 5;

  explicit AdPresenter(Services services, AdManager::Draw draw = {});
  ~AdPresenter();
  AdPresenter(const AdPresenter&) = delete;
  AdPresenter& operator=(const AdPresenter&) = delete;

  // The ads of this run (the last one made), or null; the home screen feeds its configuration.
  static AdPresenter* Current();

  // Never fails; ends within about 5 s of device time whatever the network does.
  engine::Task<> InitializeSDK();
  // Loads and initialises both invokers; only after InitializeSDK has ended.
  void InitializeAds();
  bool IsInitialized() const { return m_IsInitialized; }

  AdManager& Manager() { return m_Manager; }
  AdInterstitial* adInterstitial() { return m_Interstitial.get(); }
  AdVideo* adVideo() { return m_Video.get(); }

private:
  template <class Invoker>
  std::unique_ptr<Invoker> LoadInvoker(std::string_view name);
  std::shared_ptr<AdClientBase> MakeClient(const nlohmann::json& asset) const;

  Services m_Services;
  AdManager m_Manager;
  bool m_IsInitialized = false;
  std::unique_ptr<AdInterstitial> m_Interstitial;
  std::unique_ptr<AdVideo> m_Video;
};

}  // namespace Orvessa
