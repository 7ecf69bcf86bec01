#pragma once
// Stand-in for the ad network SDK. Its ads load, fail, open, close, reward and pay as a test
// scripts them, on its own clock of real seconds (Advance, or once per frame when installed in
// an engine), and its callbacks arrive on the main thread or on a thread of their own.
//
// By default the start completes at once with one ready adapter, every load succeeds at the
// next step of its clock, and a shown ad opens at once, pays 1.5 JPY, earns its reward and
// closes after 1 s. Scripts:
//   HoldStart / CompleteStart           the start answers late, or never
//   FailNextLoad / HoldNextLoad / ThrowOnNextLoad, ReleaseHeldLoads
//   ShowScript(format)                  close time (or none: the viewer ends it), reward, failure
//   to open, paid value SetCallbackThread(Other)            every callback from a separate thread
//   CloseShowingAd / SkipShowingAd      the viewer closes the ad on screen, watched to the end or
//   not
// A show that no script closes is handed to the viewer when one is set (the window's
// placeholder screen, PlaceholderAdScreen.h), and stays on screen until the viewer ends it.
// Main thread only, except that callbacks may run elsewhere. Loaded ads hold the network: it
// must outlive them.

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdViewer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

enum class AdCallbackThread { Main, Other };

struct AdShowScript {
  std::optional<double> closeAfterSeconds = 1.0;  // none: on screen until the viewer ends it
  bool earnsReward = true;                        // rewarded ads watched to the end only
  bool isRewardBeforeClose = true;                // the order of the two callbacks
  std::optional<std::string> failToOpen;          // the error of a show that never opens
  std::optional<AdValue> paid = AdValue{1'500'000, "JPY"};
};

class LocalAdNetwork final : public AdNetwork {
public:
  LocalAdNetwork();
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
  void Load(AdFormat format, std::string_view adUnitId, const AdRequest& request,
            AdLoadCallback callback) override;

  // Moves the network's clock on and delivers what has come due.
  void Advance(double seconds);
  // Advances the network by each frame's unscaled time, at the frame's input step. The network
  // must outlive the engine's frames.
  static void Install(engine::Engine& engine, LocalAdNetwork& network);

  // Scripts of the start.
  void HoldStart();
  void CompleteStart();
  void SetAdapters(AdapterStatusMap adapters) { m_Adapters = std::move(adapters); }
  // Scripts of the next load of one format (queued in order; unscripted loads succeed).
  void FailNextLoad(AdFormat format, std::string error);
  void HoldNextLoad(AdFormat format);
  void ThrowOnNextLoad(AdFormat format, std::string error);
  // Answers every held load with an ad.
  void ReleaseHeldLoads();
  void SetLoadDelay(double seconds) { m_LoadDelay = seconds; }
  AdShowScript& ShowScript(AdFormat format);
  void SetCallbackThread(AdCallbackThread thread) { m_CallbackThread = thread; }
  // Who is shown the ads that no script closes (none: only the calls below end them). The
  // viewer must outlive its shows or be unset first.
  void SetViewer(AdViewer* viewer) { m_Viewer = viewer; }
  // The viewer closes the ad on screen now, having watched it to the end.
  void CloseShowingAd();
  // The viewer leaves the ad on screen before its end: it closes, and a rewarded ad earns nothing.
  void SkipShowingAd();

  int StartCount() const { return m_StartCount; }
  int LoadCount(AdFormat format) const;
  int ShowCount(AdFormat format) const;
  const std::vector<std::string>& LoadedUnitIds() const { return m_LoadedUnitIds; }
  bool IsShowing() const { return m_Showing != nullptr; }
  // Seconds until the ad on screen closes by itself (none when it waits for the viewer).
  std::optional<double> ShowingSecondsLeft() const;

private:
  class LocalAd;
  enum class LoadOutcome { Succeed, Fail, Hold, Throw };
  struct LoadScript {
    LoadOutcome outcome = LoadOutcome::Succeed;
    std::string error;
  };
  struct PerFormat {
    std::deque<LoadScript> nextLoads;
    AdShowScript show;
    int loadCount = 0;
    int showCount = 0;
  };
  struct Due {
    double at = 0.0;
    std::uint64_t order = 0;
    std::function<void()> fire;
  };

  PerFormat& For(AdFormat format) { return m_Formats[static_cast<int>(format)]; }
  const PerFormat& For(AdFormat format) const { return m_Formats[static_cast<int>(format)]; }
  void At(double delay, std::function<void()> fire);
  // Runs a callback on the scripted thread.
  void Deliver(const std::function<void()>& callback) const;
  void Answer(AdFormat format, const std::string& adUnitId, const AdLoadCallback& callback,
              std::optional<std::string> error);
  void StartShow(const std::shared_ptr<LocalAd>& ad, std::function<void()> onEarnedReward);
  // By value: it may be m_Showing itself.
  void EndShow(std::shared_ptr<LocalAd> ad, bool isWatchedToEnd);

  PerFormat m_Formats[2];
  AdapterStatusMap m_Adapters{{"LocalAdNetwork", AdapterState::Ready}};
  bool m_IsStartHeld = false;
  std::vector<std::function<void(const AdapterStatusMap&)>> m_HeldStarts;
  struct HeldLoad {
    AdFormat format;
    std::string adUnitId;
    AdLoadCallback callback;
  };
  std::vector<HeldLoad> m_HeldLoads;
  std::vector<Due> m_Due;
  std::uint64_t m_NextOrder = 0;
  double m_Now = 0.0;
  double m_LoadDelay = 0.0;
  AdCallbackThread m_CallbackThread = AdCallbackThread::Main;
  int m_StartCount = 0;
  std::vector<std::string> m_LoadedUnitIds;
  std::shared_ptr<LocalAd> m_Showing;
  std::function<void()> m_ShowingReward;
  std::optional<double> m_ShowingCloseAt;
  AdViewer* m_Viewer = nullptr;
  bool m_IsViewerWatching = false;  // the ad on screen was handed to m_Viewer
  std::uint64_t m_NextAdNumber = 1;
};

}  // namespace platform
