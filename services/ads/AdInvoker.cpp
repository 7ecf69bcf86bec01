/*
 * Drives a show with two coroutines that share adClient, a serial number and a cancellation signal
 * apiece. StartWatches launches both: ShowAd loads, waits for the status to leave Loading and
 * opens the ad, while CheckTimeOut adds up frame times and calls OnTimeOut if loading lasts too
 * long. Both end through the subclass's virtual methods. Failed loads go to LoadAfterFailure,
 * whose delayed retry has its own signal, and OnAdLoaded resets the delay.
 */
#include "services/ads/AdInvoker.h"

#include "services/ads/AdManager.h"

#include "foundation/dialog/LoadingManager.h"

#include "engine/core/Engine.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace Orvessa {
namespace {

// Needs a current engine, already in the invoker's constructor, which stamps loadStartdateTime.
engine::DateTime DeviceNow() { return engine::Engine::Current().GetDeviceClock().Now(); }

}  // namespace

AdInvoker::AdInvoker(std::string_view className, AdInvokerContext context, std::int32_t spot)
    : loadStartdateTime(DeviceNow()),
      m_ClassName(className),
      m_Context(std::move(context)),
      m_Spot(spot) {}

AdInvoker::~AdInvoker() {
  // The subclass is gone already: the routines unwind here, at once, and act on nothing.
  m_IsEnding = true;
  // m_IsEnding must be set before this: a wait cancelled by the stop then rethrows. Otherwise
  // ShowAd would go on to call FinishAction, which is pure virtual once the subclass is destroyed.
  for (engine::Routine& routine : m_Routines) routine.Stop();
  DisposeBothSignals();
  DisposeCancellationTokenSource(m_PreloadSource);
}

void AdInvoker::OnAdLoaded(std::string_view clientName) {
  m_BackoffMs = kFirstBackoffMs;
  // isTimeOut stays set from a timed-out show until the next StartWatches, so this marks an ad
  // that came too late for its show.
  if (isTimeOut) {
    std::ostringstream line;
    line << m_ClassName << ".OnAdLoaded : TimeOut : Client = "
         << (adClient ? std::string(adClient->ClassName()) : std::string("null"))
         << " : Time = " << SecondsSinceLoadStart();
    engine::Log::Error(line.str());
  }
  engine::Log::Debug(m_ClassName + " : OnAdLoaded " + std::string(clientName));
}
void AdInvoker::OnAdFailedToLoad() { engine::Log::Debug(m_ClassName + " : OnAdFailedToLoad"); }
void AdInvoker::OnAdOpening() { engine::Log::Debug(m_ClassName + " : OnAdOpening"); }
void AdInvoker::OnAdClosed() { engine::Log::Debug(m_ClassName + " : OnAdClosed"); }
void AdInvoker::OnAdRewarded() { engine::Log::Debug(m_ClassName + " : OnAdRewarded"); }
void AdInvoker::OnPaidEvent() { engine::Log::Debug(m_ClassName + " : OnPaidEvent"); }

std::shared_ptr<AdClientBase> AdInvoker::ClientOfType(std::int32_t type) const {
  // A negative type means no ad was chosen. It is tested before the cast, which would turn -1 into
  // a huge index.
  if (type < 0 || static_cast<std::size_t>(type) >= androidClients.size()) return nullptr;
  return androidClients[static_cast<std::size_t>(type)];
}

std::shared_ptr<AdClientBase> AdInvoker::GetAdClient(std::int32_t spot) const {
  return ClientOfType(m_Context.manager.GetAdType(spot));
}

std::shared_ptr<AdClientBase> AdInvoker::ForceGetAdClient(std::int32_t spot) const {
  return ClientOfType(m_Context.manager.ForceGetAdType(spot));
}

bool AdInvoker::CheckDispAd(std::int32_t spot) const {
  if (m_Context.manager.GetAdType(spot) < 0) return false;
  return !androidClients.empty() &&
         androidClients[static_cast<std::size_t>(AdType::AdMob)] != nullptr;
}

void AdInvoker::Load() {
  if (adClient && adClient->IsLoadingOrLoaded()) return;
  auto client = ForceGetAdClient(m_Spot);
  if (!client) return;
  adClient = std::move(client);
  adClient->Load(this);
}

// Cancelling the earlier retry leaves one pending at most. Successive failures wait 1000, 2000,
// 4000, 8000, 16000 and 32000 ms, then 60000, since 64000 is capped.
void AdInvoker::LoadAfterFailure() {
  DisposeCancellationTokenSource(m_PreloadSource);
  m_PreloadSource.emplace();
  const int delay = m_BackoffMs;
  m_BackoffMs = std::min(m_BackoffMs * 2, kMaxBackoffMs);
  StartOwned(LoadLater(delay, m_PreloadSource->Token()));
}

void AdInvoker::StartOwned(engine::Task<> task) {
  // Finished routines are removed here, so the list does not grow with each show and retry.
  std::erase_if(m_Routines, [](const engine::Routine& routine) { return !routine.IsRunning(); });
  m_Routines.push_back(engine::Routine::Start(std::move(task)));
}

// Cancellation is not caught, so a raised token ends the routine before Load. The wait runs in
// real time, unlike the time-out, which counts frame times.
engine::Task<> AdInvoker::LoadLater(int milliseconds, engine::CancellationToken token) {
  auto wait = engine::Delay(milliseconds, engine::TimeKind::Real, token);
  co_await wait;
  Load();
}

bool AdInvoker::IsNetworkReachable() const {
  if (m_Context.isNetworkReachable) return m_Context.isNetworkReachable();
  return engine::http::HttpClient::HasCurrent() &&
         engine::http::HttpClient::Current().IsReachable();
}

// adClient must be set, as both watches use it without a null test. Dropping the old signals first
// cancels a previous show's watches, and both new ones get the same serial number.
void AdInvoker::StartWatches() {
  DisposeBothSignals();
  isTimeOut = false;
  showCancellationTokenSource.emplace();
  StartOwned(ShowAd(m_Show, showCancellationTokenSource->Token()));
  timeOutCancellationTokenSource.emplace();
  StartOwned(CheckTimeOut(m_Show, timeOutCancellationTokenSource->Token()));
}

engine::Task<> AdInvoker::ShowAd(std::uint64_t show, engine::CancellationToken token) {
  co_await engine::ToMainThread();
  WriteLoadLine();
  loadStartdateTime = DeviceNow();
  isShowRequest = true;
  // The show's own client, held for the whole show: adClient may change meanwhile.
  const std::shared_ptr<AdClientBase> client = adClient;
  // A client already loading or loaded ignores this call, so a preloaded ad passes straight
  // through the wait below.
  client->Load(this);

  bool isCancelled = false;
  auto hasLeftLoading = [client] { return client->adStatus() != AdStatus::Loading; };
  auto loadEnded = engine::WaitUntil(hasLeftLoading, token);
  try {
    co_await loadEnded;
  } catch (const engine::TaskCanceled&) {
    if (m_IsEnding) throw;
    isCancelled = true;
  }
  if (!ContinueAfterWait(show, isCancelled, *client, 1)) co_return;

  // The status can read Loaded before the main loop has stored the ad; the extra frame leaves room
  // for that work, and the status is then tested again.
  auto nextFrame = engine::NextFrame(token);
  try {
    co_await nextFrame;
  } catch (const engine::TaskCanceled&) {
    if (m_IsEnding) throw;
    isCancelled = true;
  }
  if (!ContinueAfterWait(show, isCancelled, *client, 2)) co_return;
  // Ends the time-out watch before the ad opens, so time on screen does not count. ShowAd has no
  // waits left, so cancelling its own signal does not affect it.
  DisposeBothSignals();
  WriteShowLine(SecondsSinceLoadStart());
  client->Show();
}

bool AdInvoker::ContinueAfterWait(std::uint64_t show, bool isCancelled, const AdClientBase& client,
                                  int step) {
  // The serial number is tested first because a replaced show also wakes as cancelled. If show 4
  // wakes when m_Show is 5, calling FinishAction would run show 5's actions.
  if (show != m_Show) return false;
  if (isCancelled) {
    engine::Log::Debug(m_ClassName + " . ShowAd : Failed " + std::to_string(step));
    FinishAction();
    return false;
  }
  if (client.adStatus() != AdStatus::Loaded) {
    WriteNotLoadedLine(step);
    FinishAction();
    return false;
  }
  return true;
}

engine::Task<> AdInvoker::CheckTimeOut(std::uint64_t show, engine::CancellationToken token) {
  co_await engine::ToMainThread();
  // Gives ShowAd a frame to start the load. A client not yet Loading would look finished to the
  // loop, and the watch would stop at once.
  co_await engine::NextFrame();
  const std::shared_ptr<const AdClientBase> client = adClient;
  double timeCount = 0.0;
  // Frame times are summed, so at 0.02 s a frame the limit takes about 1500 passes. Leaving
  // Loading, by success or failure, ends the watch quietly, since ShowAd handles the result.
  while (timeCount < timeOut) {
    timeCount += engine::Engine::Current().GetTime().DeltaTime();
    const AdStatus status = client->adStatus();
    if (status != AdStatus::Loading) {
      std::ostringstream line;
      line << m_ClassName << " : CheckTimeOut " << client->ClassName() << '.' << ToString(status)
           << " : TimeCount = " << timeCount;
      engine::Log::Debug(line.str());
      co_return;
    }
    std::string cancelled;
    auto nextFrame = engine::NextFrame(token);
    try {
      co_await nextFrame;
    } catch (const engine::TaskCanceled& cancel) {
      if (m_IsEnding) throw;
      cancelled = cancel.what();
    }
    if (!cancelled.empty()) {
      std::ostringstream line;
      line << m_ClassName << " CheckTimeOut " << cancelled << " : TimeCount = " << timeCount;
      engine::Log::Debug(line.str());
      co_return;
    }
  }
  if (show != m_Show) co_return;
  engine::Log::Debug(m_ClassName + " : TimeOut");
  isTimeOut = true;
  OnTimeOut();
}

void AdInvoker::DisposeCancellationTokenSource(
    std::optional<engine::CancellationSource>& tokenSource) {
  // The signal is raised before it is dropped, so a routine still waiting on its token wakes up
  // instead of waiting on.
  if (tokenSource && !tokenSource->IsCancellationRequested()) tokenSource->Cancel();
  tokenSource.reset();
}

void AdInvoker::DisposeBothSignals() {
  DisposeCancellationTokenSource(showCancellationTokenSource);
  DisposeCancellationTokenSource(timeOutCancellationTokenSource);
}

double AdInvoker::SecondsSinceLoadStart() const {
  return (DeviceNow() - loadStartdateTime).TotalSeconds();
}

void AdInvoker::RunOnce(std::function<void()>& action) {
  // The action is emptied before it runs, so a nested call finds nothing to repeat.
  if (auto run = std::exchange(action, nullptr)) run();
}

}  // namespace Orvessa
