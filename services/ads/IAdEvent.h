#pragma once
// How an ad client tells its invoker what became of its ad. The client calls these on the main
// loop only (it moves the SDK's reports there first).

#include <string_view>

namespace Orvessa {

class IAdEvent {
public:
  virtual ~IAdEvent() = default;
  virtual void OnAdLoaded(std::string_view clientName) = 0;
  virtual void OnAdFailedToLoad() = 0;
  virtual void OnAdOpening() = 0;
  virtual void OnAdClosed() = 0;
  virtual void OnAdRewarded() = 0;
};

}  // namespace Orvessa
