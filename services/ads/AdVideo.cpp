/*
 * Runs one rewarded video at a time and settles it through three stored actions. The static Show
 * forwards to the instance that Initialize registered; _Show then chooses a client, stores the
 * actions and starts the base class's watches. The show ends in OnAdClosed, OnAdFailedToLoad,
 * OnTimeOut or FinishAction, while OnAdRewarded only pays out in between. Every path that passes
 * BeginShow has to reach EndShow.
 */
#include "services/ads/AdVideo.h"

#include "foundation/dialog/LoadingManager.h"

#include "engine/log/Log.h"

#include <sstream>
#include <utility>

namespace Orvessa {
namespace {

AdVideo*& InstanceSlot() {
  static AdVideo* instance = nullptr;
  return instance;
}

}  // namespace

AdVideo::AdVideo(AdInvokerContext context) : AdInvoker("AdVideo", std::move(context), adSpot) {}

AdVideo::~AdVideo() {
  // Another instance may have been initialised since, and it must stay registered.
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

AdVideo* AdVideo::Instance() { return InstanceSlot(); }

void AdVideo::Initialize() {
  InstanceSlot() = this;
  Load();
}

// Takes references so that it serves both a refused caller's own arguments and the stored members.
// The overlay closes first, so one opened by an action stays up.
void AdVideo::FailAtOnce(std::function<void()>& close, std::function<void()>& failed) {
  LoadingManager::CloseOverlay();
  RunOnce(close);
  RunOnce(failed);
}

void AdVideo::Show(std::function<void()> close, std::function<void()> reward,
                   std::function<void()> failed) {
  AdVideo* instance = Instance();
  if (!instance) {
    FailAtOnce(close, failed);
    return;
  }
  instance->_Show(std::move(close), std::move(reward), std::move(failed));
}

void AdVideo::Show(std::shared_ptr<AdClientBase> client, std::function<void()> close,
                   std::function<void()> reward, std::function<void()> failed) {
  if (AdVideo* instance = Instance()) {
    instance->_Show(std::move(client), std::move(close), std::move(reward), std::move(failed));
  }
}

const AdInvoker::Clients* AdVideo::GetAdClients() {
  AdVideo* instance = Instance();
  return instance ? &instance->androidClients : nullptr;
}

void AdVideo::_Show(std::function<void()> close, std::function<void()> reward,
                    std::function<void()> failed) {
  std::shared_ptr<AdClientBase> client;
  // A client that is already loading or loaded is reused; otherwise GetAdClient picks one, and a
  // null result is handled in the other _Show.
  if (adClient && adClient->IsLoadingOrLoaded()) {
    client = adClient;
  } else {
    client = GetAdClient(adSpot);
  }
  _Show(std::move(client), std::move(close), std::move(reward), std::move(failed));
}

void AdVideo::_Show(std::shared_ptr<AdClientBase> client, std::function<void()> close,
                    std::function<void()> reward, std::function<void()> failed) {
  // Both refusals come before BeginShow and before the members are assigned, so they need no
  // EndShow and cannot overwrite the actions of a running show.
  if (AdShowing() || (adClient && adClient->adStatus() == AdStatus::Show)) {
    engine::Log::Debug("AdVideo : LoadAndShow : AdShowing");
    FailAtOnce(close, failed);
    return;
  }
  if (!IsNetworkReachable()) {
    FailAtOnce(close, failed);
    return;
  }
  BeginShow();
  engine::Log::Debug("AdVideo : LoadAndShow");
  closeAction = std::move(close);
  rewardAction = std::move(reward);
  failedAction = std::move(failed);
  // OnAdClosed reads this flag; a true left from the previous show would keep the overlay open
  // after an early close.
  m_HasRewardCome = false;
  if (!client) {
    engine::Log::Debug("AdVideo : LoadAndShow : adClient == null");
    FailAtOnce(closeAction, failedAction);
    EndShow();
    return;
  }
  adClient = std::move(client);
  StartWatches();
}

void AdVideo::FinishAction() {
  LoadingManager::CloseOverlay();
  engine::Log::Debug("AdVideo : FinishAction");
  DisposeBothSignals();
  RunOnce(closeAction);
  EndShow();
}

// Does not call EndShow; OnAdFailedToLoad does so after it.
void AdVideo::EndAsFailed() {
  DisposeBothSignals();
  FailAtOnce(closeAction, failedAction);
}

// FinishAction runs the close action, which keeps the close-then-failed order of FailAtOnce.
void AdVideo::OnTimeOut() {
  FinishAction();
  RunOnce(failedAction);
  isShowRequest = false;
}

void AdVideo::WriteLoadLine() { engine::Log::Debug("AdVideo : Load"); }

void AdVideo::WriteNotLoadedLine(int step) {
  engine::Log::Debug("AdVideo . ShowAd : adStatus != AdStatus.Loaded " + std::to_string(step));
}

void AdVideo::WriteShowLine(double seconds) {
  std::ostringstream line;
  line << "AdVideo : Show " << (adClient ? adClient->ClassName() : "null")
       << ", Time = " << seconds;
  engine::Log::Debug(line.str());
}

void AdVideo::OnAdRewarded() {
  AdInvoker::OnAdRewarded();
  m_HasRewardCome = true;
  RunOnce(rewardAction);
}

void AdVideo::OnAdClosed() {
  AdInvoker::OnAdClosed();
  RunOnce(closeAction);
  // After a reward the reward's own server call owns the overlay; otherwise nobody else will.
  if (!m_HasRewardCome) LoadingManager::CloseOverlay();
  Load();
  isShowRequest = false;
  EndShow();
}

void AdVideo::OnAdFailedToLoad() {
  AdInvoker::OnAdFailedToLoad();
  // A load made ahead of time can fail with nobody waiting; then no action runs and the overlay is
  // left alone.
  if (isShowRequest) EndAsFailed();
  LoadAfterFailure();
  isShowRequest = false;
  EndShow();
}

}  // namespace Orvessa
