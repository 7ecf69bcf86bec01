#pragma once
// The interstitial: the full-screen ad shown when the player leaves a game for the home screen.
// Show(finishAction) is its only entry for callers: it decides whether an ad is shown now,
// loads one on demand, waits at most 30 s of game time for it, shows it, and in every case
// ends by running the caller's finish action exactly once.
//
// A Show while an ad is on screen joins that show: its finish action runs when that ad has
// closed (the overlay it opened closes at once). A failed load, an ad that fails to open, no
// network, no ad chosen and the time-out all end the show at once with the finish action.

#include "services/ads/AdInvoker.h"

#include <functional>
#include <vector>

namespace Orvessa {

class AdInterstitial final : public AdInvoker {
public:
  static constexpr std::int32_t adSpot = 2;

  explicit AdInterstitial(AdInvokerContext context);
  ~AdInterstitial() override;

  // The invoker set up at start-up, or null before.
  static AdInterstitial* Instance();
  // Becomes the Instance and preloads.
  void Initialize();
  using AdInvoker::Load;

  // Opens the loading overlay, then shows; without an invoker the action runs at once.
  static void Show(std::function<void()> finishAction);
  // Nothing calls these two; kept for tools.
  static void LoadAndShow(std::shared_ptr<AdClientBase> adClient,
                          std::function<void()> finishAction, bool isDebug);
  static const Clients* GetAdClients();

  void _Show(std::function<void()> finishAction);
  void _LoadAndShow(std::shared_ptr<AdClientBase> _adClient, std::function<void()> finishAction,
                    bool isDebug);

  void OnAdFailedToLoad() override;
  void OnAdClosed() override;
  void OnAdRewarded() override;

protected:
  void FinishAction() override;
  void OnTimeOut() override;
  void WriteShowLine(double seconds) override;

private:
  std::function<void()> finishAction;
  // Finish actions of shows that joined the one on screen.
  std::vector<std::function<void()>> m_JoinedFinishActions;
};

}  // namespace Orvessa
