#pragma once
// The rewarded video: an ad the player chooses to watch for a reward. Show(closeAction,
// rewardAction, failedAction) loads a video on demand, waits at most 30 s of game time for it,
// shows it and reports the outcome through the caller's actions, each at most once per show:
// the reward action (when the viewer earned it) and the close action, or the close action and
// then the failed action when no video could be shown, or the close action alone when the
// viewer closed the video early.
//
// The caller opens the loading overlay before calling; every ending closes it, except that a
// video closed after its reward leaves it to the reward's own server call. A Show while a show
// is under way (loading or on screen) fails at once and leaves that show's actions alone.

#include "services/ads/AdInvoker.h"

#include <functional>

namespace Orvessa {

class AdVideo final : public AdInvoker {
public:
  static constexpr std::int32_t adSpot = 1;

  explicit AdVideo(AdInvokerContext context);
  ~AdVideo() override;

  static AdVideo* Instance();
  void Initialize();
  using AdInvoker::Load;

  static void Show(std::function<void()> closeAction, std::function<void()> rewardAction,
                   std::function<void()> failedAction);
  // Nothing calls these two; kept for tools.
  static void Show(std::shared_ptr<AdClientBase> adClient, std::function<void()> closeAction,
                   std::function<void()> rewardAction, std::function<void()> failedAction);
  static const Clients* GetAdClients();

  void _Show(std::function<void()> closeAction, std::function<void()> rewardAction,
             std::function<void()> failedAction);
  void _Show(std::shared_ptr<AdClientBase> adClient, std::function<void()> closeAction,
             std::function<void()> rewardAction, std::function<void()> failedAction);

  void OnAdRewarded() override;
  void OnAdClosed() override;
  void OnAdFailedToLoad() override;

protected:
  void FinishAction() override;
  void OnTimeOut() override;
  void WriteLoadLine() override;
  void WriteNotLoadedLine(int step) override;
  void WriteShowLine(double seconds) override;

private:
  // Ends a show that never got its video: overlay closed, close then failed action.
  void EndAsFailed();
  static void FailAtOnce(std::function<void()>& closeAction, std::function<void()>& failedAction);

  std::function<void()> closeAction;
  std::function<void()> rewardAction;
  std::function<void()> failedAction;
  bool m_HasRewardCome = false;
};

}  // namespace Orvessa
