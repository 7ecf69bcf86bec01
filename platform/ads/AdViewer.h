#pragma once
// Whoever watches the stand-in network's ads that no test script closes: in local play the
// placeholder screen (PlaceholderAdScreen.h). The network tells it when such an ad comes on
// screen and when it goes, and the viewer ends the show through the network (close or skip),
// so the game hears the same callbacks as from a scripted ending. Main thread only.

#include "platform/ads/AdNetwork.h"

#include <string>

namespace platform {

struct AdOnScreen {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
};

class AdViewer {
public:
  virtual ~AdViewer() = default;
  // An ad came on screen; it stays there until the viewer ends its show.
  virtual void OnAdShown(const AdOnScreen& ad) = 0;
  // The ad on screen went away, whoever closed it.
  virtual void OnAdGone() = 0;
};

}  // namespace platform
