/*
 * Plays the part of an ad SDK on a clock of its own. Load queues an answer that Advance fires when
 * its delay has passed; the answer hands out a LocalAd, whose Show comes back to StartShow. A show
 * ends through EndShow, whether by its script's timer, by CloseShowingAd or by SkipShowingAd.
 * Scripts per format decide how loads and shows turn out, one ad at most is on screen, and
 * callbacks to the game go through Deliver, which picks the thread.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/system/PlatformLog.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kService = "Ads";

// Drives the network once per frame with unscaled time, so ad delays keep running when the game's
// time scale is changed. It holds a reference, so the network must outlive the engine's use of
// this system.
class NetworkClock final : public engine::FrameSystem {
public:
  explicit NetworkClock(LocalAdNetwork& network) : m_Network(network) {}
  void RunFrame(engine::Engine& engine) override {
    m_Network.Advance(engine.GetTime().UnscaledDeltaTime());
  }

private:
  LocalAdNetwork& m_Network;
};

}  // namespace

std::string_view ToString(AdFormat format) {
  return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

// One loaded ad of the stand-in. Its events are set from whichever thread the load callback
// ran on and fired from the network's step, hence the lock.
class LocalAdNetwork::LocalAd final : public FullScreenAd,
                                      public std::enable_shared_from_this<LocalAd> {
public:
  LocalAd(LocalAdNetwork& network, AdFormat format, std::string adUnitId, std::string responseInfo)
      : m_Network(network),
        m_Format(format),
        m_AdUnitId(std::move(adUnitId)),
        m_ResponseInfo(std::move(responseInfo)) {}

  std::string ResponseInfo() const override { return m_ResponseInfo; }
  void SetEvents(AdEvents events) override {
    std::lock_guard lock(m_Mutex);
    m_Events = std::move(events);
  }
  void Show(std::function<void()> onEarnedReward) override {
    m_Network.StartShow(shared_from_this(), std::move(onEarnedReward));
  }
  // A show in progress is not ended by this: it runs on, but its close finds no receiver. The
  // reward callback is kept by the network and can still be called.
  void Destroy() override {
    std::lock_guard lock(m_Mutex);
    m_IsDestroyed = true;
    m_Events = {};
  }

  AdFormat Format() const { return m_Format; }
  const std::string& AdUnitId() const { return m_AdUnitId; }
  bool IsDestroyed() const {
    std::lock_guard lock(m_Mutex);
    return m_IsDestroyed;
  }
  // Returns a copy so that callbacks run without the lock; one that calls SetEvents or Destroy on
  // this ad would otherwise deadlock on the mutex.
  AdEvents Events() const {
    std::lock_guard lock(m_Mutex);
    return m_Events;
  }

private:
  LocalAdNetwork& m_Network;
  AdFormat m_Format;
  std::string m_AdUnitId;
  std::string m_ResponseInfo;
  mutable std::mutex m_Mutex;
  AdEvents m_Events;
  bool m_IsDestroyed = false;
};

LocalAdNetwork::LocalAdNetwork() = default;
LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Install(engine::Engine& engine, LocalAdNetwork& network) {
  engine.AddSystem<NetworkClock>(engine::FramePhase::Input, network);
}

void LocalAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
  ++m_StartCount;
  LogInfo(kService, "start requested");
  if (m_IsStartHeld) {
    m_HeldStarts.push_back(std::move(onComplete));
    return;
  }
  const AdapterStatusMap adapters = m_Adapters;
  Deliver([&onComplete, &adapters] { onComplete(adapters); });
}

void LocalAdNetwork::HoldStart() { m_IsStartHeld = true; }

void LocalAdNetwork::CompleteStart() {
  // Holding ends before the callbacks run, so a start requested from inside one of them is
  // answered at once.
  m_IsStartHeld = false;
  auto held = std::move(m_HeldStarts);
  m_HeldStarts.clear();
  const AdapterStatusMap adapters = m_Adapters;
  for (auto& onComplete : held) Deliver([&onComplete, &adapters] { onComplete(adapters); });
}

void LocalAdNetwork::FailNextLoad(AdFormat format, std::string error) {
  // Scripts wait in one queue per format and each load uses up the oldest: a failure and then a
  // hold apply to the next load and the one after it.
  For(format).nextLoads.push_back({LoadOutcome::Fail, std::move(error)});
}
void LocalAdNetwork::HoldNextLoad(AdFormat format) {
  For(format).nextLoads.push_back({LoadOutcome::Hold, {}});
}
void LocalAdNetwork::ThrowOnNextLoad(AdFormat format, std::string error) {
  For(format).nextLoads.push_back({LoadOutcome::Throw, std::move(error)});
}

void LocalAdNetwork::Load(AdFormat format, std::string_view adUnitId, const AdRequest&,
                          AdLoadCallback callback) {
  PerFormat& perFormat = For(format);
  LoadScript script;
  if (!perFormat.nextLoads.empty()) {
    script = std::move(perFormat.nextLoads.front());
    perFormat.nextLoads.pop_front();
  }
  // Thrown before the counter and the unit id list change, so a refused request does not appear in
  // LoadCount.
  if (script.outcome == LoadOutcome::Throw) {
    LogWarning(kService, "load request refused: " + script.error);
    throw std::runtime_error(script.error);
  }
  ++perFormat.loadCount;
  std::string unitId(adUnitId);
  m_LoadedUnitIds.push_back(unitId);
  LogInfo(kService, std::string(ToString(format)) + " load for " + unitId);
  if (script.outcome == LoadOutcome::Hold) {
    m_HeldLoads.push_back({format, std::move(unitId), std::move(callback)});
    return;
  }
  std::optional<std::string> error;
  if (script.outcome == LoadOutcome::Fail) error = std::move(script.error);
  // Even with a delay of 0 the answer comes from Advance, never from inside Load, so the caller
  // has its call back before the callback runs.
  At(m_LoadDelay, [this, format, unitId = std::move(unitId), callback = std::move(callback),
                   error = std::move(error)] { Answer(format, unitId, callback, error); });
}

void LocalAdNetwork::ReleaseHeldLoads() {
  auto held = std::move(m_HeldLoads);
  m_HeldLoads.clear();
  // Held loads succeed here directly, without the load delay.
  for (const HeldLoad& load : held) Answer(load.format, load.adUnitId, load.callback, std::nullopt);
}

void LocalAdNetwork::Answer(AdFormat format, const std::string& adUnitId,
                            const AdLoadCallback& callback, std::optional<std::string> error) {
  std::shared_ptr<LocalAd> ad;
  // On an error the ad stays null and no ad number is used up.
  if (!error) {
    ad = std::make_shared<LocalAd>(*this, format, adUnitId,
                                   "local-ad-" + std::to_string(m_NextAdNumber++) + " (" +
                                       std::string(ToString(format)) + ")");
  }
  Deliver([&callback, &ad, &error] { callback(ad, error); });
}

AdShowScript& LocalAdNetwork::ShowScript(AdFormat format) { return For(format).show; }
int LocalAdNetwork::LoadCount(AdFormat format) const { return For(format).loadCount; }
int LocalAdNetwork::ShowCount(AdFormat format) const { return For(format).showCount; }

std::optional<double> LocalAdNetwork::ShowingSecondsLeft() const {
  if (!m_Showing || !m_ShowingCloseAt) return std::nullopt;
  // An ad due to close at 17.0 has 2.5 seconds left at 14.5. The clamp covers reads made while
  // Advance has moved the clock past the close but not yet fired it.
  return std::max(0.0, *m_ShowingCloseAt - m_Now);
}

void LocalAdNetwork::StartShow(const std::shared_ptr<LocalAd>& ad,
                               std::function<void()> onEarnedReward) {
  PerFormat& perFormat = For(ad->Format());
  ++perFormat.showCount;
  // A copy, so a callback that edits the script during this show does not change the steps still
  // to come. Failed shows are counted as well.
  const AdShowScript script = perFormat.show;
  if (ad->IsDestroyed() || m_Showing || script.failToOpen) {
    // The scripted text wins over the other reasons, and an ad already on screen over a destroyed
    // one.
    const std::string error =
        script.failToOpen.value_or(m_Showing ? "another ad is on screen" : "the ad was destroyed");
    LogWarning(kService, "show failed to open: " + error);
    const auto events = ad->Events();
    if (events.onFailedToOpen) Deliver([&events, &error] { events.onFailedToOpen(error); });
    return;
  }
  // Set before the events go out, so a show started from inside onOpened is refused as a second
  // ad.
  m_Showing = ad;
  m_ShowingReward = std::move(onEarnedReward);
  m_ShowingCloseAt.reset();
  LogInfo(kService, std::string(ToString(ad->Format())) + " on screen: " + ad->ResponseInfo());
  const auto events = ad->Events();
  if (events.onOpened) Deliver(events.onOpened);
  if (script.paid && events.onPaid) Deliver([&events, &script] { events.onPaid(*script.paid); });
  if (script.closeAfterSeconds) {
    m_ShowingCloseAt = m_Now + *script.closeAfterSeconds;
    At(*script.closeAfterSeconds, [this, ad] {
      // The timer is not cancelled when a show ends early, so it must check that its ad is still
      // the one on screen.
      if (m_Showing == ad) EndShow(ad, true);
    });
  } else if (m_Viewer) {
    m_IsViewerWatching = true;
    m_Viewer->OnAdShown({ad->Format(), ad->AdUnitId()});
  }
}

void LocalAdNetwork::CloseShowingAd() {
  if (m_Showing) EndShow(m_Showing, true);
}

void LocalAdNetwork::SkipShowingAd() {
  if (m_Showing) EndShow(m_Showing, false);
}

// Takes the ad by value because callers pass m_Showing, which is reset below; a reference would be
// empty by the time the events are read.
void LocalAdNetwork::EndShow(std::shared_ptr<LocalAd> ad, bool isWatchedToEnd) {
  const AdShowScript script = For(ad->Format()).show;
  // The show's state is cleared before any callback runs, so onClosed or the reward can start the
  // next ad at once.
  auto reward = std::move(m_ShowingReward);
  m_Showing.reset();
  m_ShowingReward = {};
  m_ShowingCloseAt.reset();
  // The ad's screen goes before the SDK reports the close, as a real ad's does.
  if (std::exchange(m_IsViewerWatching, false) && m_Viewer) m_Viewer->OnAdGone();
  // A skipped ad earns nothing, and neither does an interstitial, even when a reward callback was
  // given.
  const bool isRewarded =
      ad->Format() == AdFormat::Rewarded && isWatchedToEnd && script.earnsReward && reward;
  const auto events = ad->Events();
  LogInfo(kService,
          std::string(ToString(ad->Format())) + (isRewarded ? " closed with reward" : " closed"));
  // The script picks the order because a receiver has to cope with the reward arriving on either
  // side of the close.
  if (isRewarded && script.isRewardBeforeClose) Deliver(reward);
  if (events.onClosed) Deliver(events.onClosed);
  if (isRewarded && !script.isRewardBeforeClose) Deliver(reward);
}

void LocalAdNetwork::At(double delay, std::function<void()> fire) {
  // Negative delays count as 0. The running number breaks ties, so entries due at the same moment
  // fire in the order they were queued.
  m_Due.push_back({m_Now + std::max(0.0, delay), m_NextOrder++, std::move(fire)});
}

void LocalAdNetwork::Advance(double seconds) {
  m_Now += seconds;
  // What fires may schedule more (a show's close); anything due by now goes in this step.
  while (true) {
    auto next = std::min_element(m_Due.begin(), m_Due.end(), [](const Due& a, const Due& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    if (next == m_Due.end() || next->at > m_Now) return;
    // Moved out and erased before the call, since the callback may add to m_Due and invalidate the
    // iterator.
    auto fire = std::move(next->fire);
    m_Due.erase(next);
    fire();
  }
}

void LocalAdNetwork::Deliver(const std::function<void()>& callback) const {
  if (!callback) return;
  if (m_CallbackThread == AdCallbackThread::Main) {
    callback();
    return;
  }
  // The SDK's own thread: the receiver must not touch the main loop's state from here. The
  // stand-in waits for it, so a test still sees one step at a time.
  std::thread sdkThread(callback);
  // Joining also keeps the callback and the locals it refers to alive until it has returned. The
  // callback must not throw there, as an exception leaving a thread ends the program.
  sdkThread.join();
}

}  // namespace platform
