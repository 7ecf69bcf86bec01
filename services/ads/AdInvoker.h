#pragma once
// The base of the two ad invokers (AdInterstitial, AdVideo): their ad clients by ad type, the
// choice of a client for an ad spot from the configuration in force, and the machinery of one
// show: the load-and-show watch and the 30 s time-out watch, each a task on the main loop with
// its own cancellation signal, and the back-off of failed preloads.
//
// Every reaction runs on the main loop: the clients move the network's reports there first.
// A show has a serial number; a watch that wakes after its show was ended and another started
// does nothing, so one show can never end the next. Each subclass runs its caller's actions at
// most once per show.
//
// The watches and the delayed preloads are routines the invoker owns (the rule of
// engine/tasks/Routine.h): it stops them when it goes, so none resumes on a destroyed invoker.
// An invoker lives for the whole run; its clients' reports are only ever resumed by the
// engine's loop.

#include "services/ads/AdClientBase.h"
#include "services/ads/IAdEvent.h"

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvessa {

class AdManager;

// What an invoker reads of the rest of the game.
struct AdInvokerContext {
  AdManager& manager;
  // Empty: the HTTP client's reachability (none without a client).
  std::function<bool()> isNetworkReachable;
};

class AdInvoker : public IAdEvent {
public:
  using Clients = std::vector<std::shared_ptr<AdClientBase>>;

  ~AdInvoker() override;
  AdInvoker(const AdInvoker&) = delete;
  AdInvoker& operator=(const AdInvoker&) = delete;

  // Indexed by ad type; an entry may be empty. iosClients is kept with the asset, never read.
  Clients androidClients;
  Clients iosClients;
  const Clients& adClients() const { return androidClients; }

  // The base reactions only write their line ("<class> : OnAdLoaded <client>", ...).
  void OnAdLoaded(std::string_view clientName) override;
  void OnAdFailedToLoad() override;
  void OnAdOpening() override;
  void OnAdClosed() override;
  void OnAdRewarded() override;
  virtual void OnPaidEvent();

  // The client for GetAdType(spot) / ForceGetAdType(spot), or null.
  std::shared_ptr<AdClientBase> GetAdClient(std::int32_t spot) const;
  std::shared_ptr<AdClientBase> ForceGetAdClient(std::int32_t spot) const;
  // Whether an ad may be shown at the spot now (its own roll; the AdMob client must exist).
  bool CheckDispAd(std::int32_t spot) const;

  // A show is under way.
  bool AdShowing() const { return m_IsAdShowing; }
  std::string_view ClassName() const { return m_ClassName; }

  static constexpr double timeOut = 30.0;
  static constexpr int kFirstBackoffMs = 1000;
  static constexpr int kMaxBackoffMs = 60000;

protected:
  AdInvoker(std::string_view className, AdInvokerContext context, std::int32_t spot);

  // Preload: nothing while the client is Loading or Loaded; else the forced roll's client, if
  // any, becomes adClient and loads.
  void Load();
  // After a failed load: the next preload waits 1 s, doubling up to 60 s until a load succeeds.
  void LoadAfterFailure();
  bool IsNetworkReachable() const;
  // Starts the show's two watches on adClient.
  void StartWatches();
  // Raises the signal when it has not been raised, and drops it.
  static void DisposeCancellationTokenSource(
      std::optional<engine::CancellationSource>& tokenSource);
  void DisposeBothSignals();
  double SecondsSinceLoadStart() const;
  void BeginShow() {
    ++m_Show;
    m_IsAdShowing = true;
  }
  void EndShow() { m_IsAdShowing = false; }

  // Runs an action of the current show and forgets it, so it never runs twice.
  static void RunOnce(std::function<void()>& action);

  // The show's ending, and what the subclass does when the watch sees no ad in time.
  virtual void FinishAction() = 0;
  virtual void OnTimeOut() = 0;
  // The subclass's own lines of the load-and-show watch.
  virtual void WriteLoadLine() {}
  virtual void WriteNotLoadedLine(int step) { (void)step; }
  virtual void WriteShowLine(double seconds) = 0;

  std::shared_ptr<AdClientBase> adClient;
  bool isTimeOut = false;
  bool isShowRequest = false;
  engine::DateTime loadStartdateTime;
  std::optional<engine::CancellationSource> showCancellationTokenSource;
  std::optional<engine::CancellationSource> timeOutCancellationTokenSource;

private:
  engine::Task<> ShowAd(std::uint64_t show, engine::CancellationToken token);
  // After one of ShowAd's waits (step 1 or 2): true when the show goes on to its next step.
  // A show ended and replaced meanwhile is left alone; a cancelled wait or an ad that is not
  // loaded ends this show here (FinishAction) and gives false.
  bool ContinueAfterWait(std::uint64_t show, bool isCancelled, const AdClientBase& client,
                         int step);
  engine::Task<> CheckTimeOut(std::uint64_t show, engine::CancellationToken token);
  engine::Task<> LoadLater(int milliseconds, engine::CancellationToken token);
  // Starts `task` as a routine of this invoker.
  void StartOwned(engine::Task<> task);
  std::shared_ptr<AdClientBase> ClientOfType(std::int32_t type) const;

  std::string m_ClassName;
  AdInvokerContext m_Context;
  std::int32_t m_Spot;
  std::uint64_t m_Show = 0;
  bool m_IsAdShowing = false;
  int m_BackoffMs = kFirstBackoffMs;
  std::optional<engine::CancellationSource> m_PreloadSource;
  // The routines still running; a replaced show's watches run on until they see their signal.
  std::vector<engine::Routine> m_Routines;
  // Set while the invoker goes: its routines unwind without acting on the show.
  bool m_IsEnding = false;
};

}  // namespace Orvessa
