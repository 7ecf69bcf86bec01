/*
 * Starts the ad network, then builds the two ad invokers from JSON assets. InitializeSDK has to
 * end before InitializeAds, which does nothing but log until m_IsInitialized is set. InitializeAds
 * passes each asset name to LoadInvoker, which fills the client lists through MakeClient. Loading
 * problems are logged and leave a null invoker or a null list entry, so users of either must
 * check.
 */
#include "services/ads/AdPresenter.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <exception>
#include <string>

namespace Orvessa {
namespace {

// Missing keys take the defaults given here, but a key of the wrong type throws, and LoadInvoker
// then gives up the whole invoker.
AdUnit ReadAdUnit(const nlohmann::json& unit) {
  AdUnit read;
  read.useTest = unit.value("useTest", false);
  read.test = unit.value("test", "");
  read.android = unit.value("android", "");
  read.ios = unit.value("ios", "");
  return read;
}

}  // namespace

namespace {

AdPresenter*& CurrentSlot() {
  static AdPresenter* current = nullptr;
  return current;
}

}  // namespace

// m_Manager reads the settings from m_Services because the parameter has already been moved from;
// m_Services must therefore stay declared before m_Manager.
AdPresenter::AdPresenter(Services services, AdManager::Draw draw)
    : m_Services(std::move(services)), m_Manager(m_Services.settings, std::move(draw)) {
  CurrentSlot() = this;
}

AdPresenter* AdPresenter::Current() { return CurrentSlot(); }

// The invokers go first: their clients' reports hold them only weakly.
AdPresenter::~AdPresenter() {
  // A presenter made later may hold the slot by now, and its entry must survive this destructor.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
  m_Video.reset();
  m_Interstitial.reset();
}

// A time-out or a logged exception still ends with m_IsInitialized set, so InitializeAds can go
// on. Only a completed wait or one of these gets there; a cancellation leaves the flag false.
engine::Task<> AdPresenter::InitializeSDK() {
  // Set on the network's thread; the adapter lines are written on the main loop.
  auto isComplete = std::make_shared<std::atomic<bool>>(false);
  try {
    engine::Scheduler& mainLoop = engine::Scheduler::Main();
    // The callback may arrive after the wait has timed out, so it owns a share of the flag instead
    // of referring into this coroutine.
    m_Services.network.Initialize(
        [isComplete, &mainLoop](const platform::AdapterStatusMap& adapters) {
          // The map is copied into the posted job, since the reference is only good during the
          // callback.
          mainLoop.Post([adapters] {
            for (const auto& [name, state] : adapters) {
              engine::Log::Debug(
                  "Adapter: " + name +
                  (state == platform::AdapterState::Ready ? " is initialized." : " not ready."));
            }
          });
          isComplete->store(true);
        });
    const engine::DeviceClock& clock = engine::Engine::Current().GetDeviceClock();
    const engine::DateTime end = clock.Now().AddSeconds(kStartTimeOutSeconds);
    // If the network reports back before Initialize returns, the loop is skipped and no frame is
    // spent.
    while (!isComplete->load()) {
      co_await engine::NextFrame();
      if (end <= clock.Now()) {
        engine::Log::Error("AdMobの初期化が" + std::to_string(kStartTimeOutSeconds) +
                           "秒以内に終わりませんでした。");
        break;
      }
    }
  } catch (const engine::TaskCanceled&) {
    throw;
  } catch (const std::exception& failure) {
    engine::Log::Error(failure.what());
  }
  m_IsInitialized = true;
}

// May be called again: an invoker that exists is kept, one that failed to load is tried anew, and
// Initialize runs on both each time.
void AdPresenter::InitializeAds() {
  if (!m_IsInitialized) {
    engine::Log::Error("SDK初期化がされてないか失敗してるので広告を表示できません。");
    return;
  }
  if (!m_Interstitial) m_Interstitial = LoadInvoker<AdInterstitial>("AdInterstitial");
  if (!m_Video) m_Video = LoadInvoker<AdVideo>("AdVideo");
  if (m_Interstitial) m_Interstitial->Initialize();
  if (m_Video) m_Video->Initialize();
}

template <class Invoker>
std::unique_ptr<Invoker> AdPresenter::LoadInvoker(std::string_view name) {
  const std::string path = std::string(AdResourcePath) + "/" + std::string(name);
  // The asset index knows files by name; the folder only groups them.
  const auto asset = m_Services.assets.Json(name);
  if (!asset || !asset->is_object()) {
    engine::Log::Error(path + " がありません。");
    return nullptr;
  }
  auto invoker =
      std::make_unique<Invoker>(AdInvokerContext{m_Manager, m_Services.isNetworkReachable});
  try {
    for (const char* list : {"androidClients", "iosClients"}) {
      auto& clients = std::string_view(list) == "androidClients" ? invoker->androidClients
                                                                 : invoker->iosClients;
      // Null clients are added too, because a configuration row's type is an index into this list.
      // For an empty entry followed by a video client, the video must stay at index 1.
      for (const auto& entry : asset->value(list, nlohmann::json::array()))
        clients.push_back(MakeClient(entry));
    }
  } catch (const std::exception& failure) {
    // One unreadable entry discards the invoker with the clients gathered so far, rather than
    // leaving a shortened list.
    engine::Log::Error(path + ": " + failure.what());
    return nullptr;
  }
  return invoker;
}

std::shared_ptr<AdClientBase> AdPresenter::MakeClient(const nlohmann::json& asset) const {
  if (asset.is_null()) return nullptr;
  const std::string kind = asset.value("class", "");
  const AdClientServices services{m_Services.network, m_Services.attribution};
  const AdUnit unit = ReadAdUnit(asset.value("adUnit", nlohmann::json::object()));
  const bool isTest = asset.value("isTest", false);
  if (kind == "AdMobInterstitial")
    return std::make_shared<AdMobInterstitial>(services, unit, isTest);
  if (kind == "AdMobVideo") return std::make_shared<AdMobVideo>(services, unit, isTest);
  engine::Log::Error("unknown ad client \"" + kind + "\"; its entry stays empty");
  return nullptr;
}

}  // namespace Orvessa
