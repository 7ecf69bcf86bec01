/*
 * Runs an interstitial show from the caller's request to its finish action. Show opens the overlay
 * and hands over to _Show, which joins a running show, gives up early, or picks a client and
 * starts the base class's watches. The endings after that, whether closed, failed or timed out,
 * meet in FinishAction, which releases the overlay, the signals and the stored actions. OnAdClosed
 * then preloads the next ad.
 */
#include "services/ads/AdInterstitial.h"

#include "foundation/dialog/LoadingManager.h"

#include "engine/log/Log.h"

#include <sstream>
#include <utility>

namespace Orvessa {
namespace {

AdInterstitial*& InstanceSlot() {
  static AdInterstitial* instance = nullptr;
  return instance;
}

}  // namespace

AdInterstitial::AdInterstitial(AdInvokerContext context)
    : AdInvoker("AdInterstitial", std::move(context), adSpot) {}

AdInterstitial::~AdInterstitial() {
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

AdInterstitial* AdInterstitial::Instance() { return InstanceSlot(); }

void AdInterstitial::Initialize() {
  InstanceSlot() = this;
  Load();
}

void AdInterstitial::Show(std::function<void()> finishAction) {
  LoadingManager::OpenOverlay();
  AdInterstitial* instance = Instance();
  if (!instance) {
    if (finishAction) finishAction();
    LoadingManager::CloseOverlay();
    return;
  }
  instance->_Show(std::move(finishAction));
}

void AdInterstitial::LoadAndShow(std::shared_ptr<AdClientBase> adClient,
                                 std::function<void()> finishAction, bool isDebug) {
  if (AdInterstitial* instance = Instance())
    instance->_LoadAndShow(std::move(adClient), std::move(finishAction), isDebug);
}

const AdInvoker::Clients* AdInterstitial::GetAdClients() {
  AdInterstitial* instance = Instance();
  return instance ? &instance->androidClients : nullptr;
}

// The two joining cases differ in the overlay: with an ad on screen it closes at once, while a
// show still waiting keeps it open until FinishAction.
void AdInterstitial::_Show(std::function<void()> action) {
  if (adClient && adClient->adStatus() == AdStatus::Show) {
    // The ad on screen ends this show too; moving the player on under it would be wrong.
    LoadingManager::CloseOverlay();
    if (action) m_JoinedFinishActions.push_back(std::move(action));
    return;
  }
  if (AdShowing()) {
    // A show still waiting for its ad: this one ends with it.
    if (action) m_JoinedFinishActions.push_back(std::move(action));
    return;
  }
  BeginShow();
  finishAction = std::move(action);
  if (!CheckDispAd(adSpot)) {
    FinishAction();
    return;
  }
  // A client that is loading or loaded is reused, so a preloaded ad is not wasted; otherwise a
  // forced choice replaces it.
  if (!adClient || !adClient->IsLoadingOrLoaded()) {
    adClient = ForceGetAdClient(adSpot);
    if (!adClient) {
      FinishAction();
      return;
    }
  }
  LoadingManager::OpenOverlay();
  _LoadAndShow(adClient, finishAction, false);
}

void AdInterstitial::_LoadAndShow(std::shared_ptr<AdClientBase> _adClient,
                                  std::function<void()> action, bool) {
  // Coming from _Show the serial number has already been raised; raising it again is needed only
  // for a direct call.
  if (!AdShowing()) BeginShow();
  finishAction = std::move(action);
  if (!IsNetworkReachable() || !_adClient) {
    LoadingManager::CloseOverlay();
    RunOnce(finishAction);
    EndShow();
    return;
  }
  adClient = std::move(_adClient);
  StartWatches();
}

// May run more than once per show: later calls find the actions already taken. The joined list is
// swapped out first, so an action that adds to it cannot disturb the loop. A Show made inside
// finishAction still counts as joining, and its action runs in this same pass.
void AdInterstitial::FinishAction() {
  LoadingManager::CloseOverlay();
  engine::Log::Debug("AdInterstitial : FinishAction");
  DisposeBothSignals();
  RunOnce(finishAction);
  auto joined = std::exchange(m_JoinedFinishActions, {});
  for (auto& action : joined) RunOnce(action);
  EndShow();
}

// The load itself is not stopped. Clearing isShowRequest makes a failure that arrives later count
// as a failed preload, not as the end of a show.
void AdInterstitial::OnTimeOut() {
  FinishAction();
  isShowRequest = false;
}

void AdInterstitial::WriteShowLine(double seconds) {
  std::ostringstream line;
  line << "AdInterstitial : Show , Time = " << seconds;
  engine::Log::Debug(line.str());
}

void AdInterstitial::OnAdFailedToLoad() {
  AdInvoker::OnAdFailedToLoad();
  // A failed preload has no show to end, so it goes straight to the delayed retry.
  if (isShowRequest) FinishAction();
  isShowRequest = false;
  LoadAfterFailure();
}

void AdInterstitial::OnAdClosed() {
  AdInvoker::OnAdClosed();
  FinishAction();
  isShowRequest = false;
  LoadingManager::CloseOverlay();
  Load();
}

void AdInterstitial::OnAdRewarded() {
  AdInvoker::OnAdRewarded();
  FinishAction();
}

}  // namespace Orvessa
