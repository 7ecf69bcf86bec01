// The game's shows through the window's placeholder ad: the invokers hear from it what they
// hear from a scripted ending, so the caller's actions run as for a real ad, each once.

#include "tests/ads/AdsFixture.h"

#include "platform/ads/PlaceholderAdScreen.h"

#include "services/ads/AdInterstitial.h"
#include "services/ads/AdVideo.h"

#include <string>
#include <vector>

namespace adstest {
namespace {

using platform::AdFormat;
using platform::PlaceholderAdScreen;
using Actions = std::vector<std::string>;

struct PlaceholderCase {
  const char* name;
  AdFormat format;
  bool isWatchedToTheEnd;  // else the viewer leaves it after 5 s
  Actions expected;        // the caller's actions in the order they ran
};

const PlaceholderCase kCases[] = {
    {"InterstitialClosedAtTheEnd", AdFormat::Interstitial, true, {"finish"}},
    {"VideoWatchedToTheEnd", AdFormat::Rewarded, true, {"reward", "close"}},
    {"VideoLeftEarly", AdFormat::Rewarded, false, {"close"}},
};

class AdPlaceholderTest : public AdsTest, public ::testing::WithParamInterface<PlaceholderCase> {
protected:
  AdPlaceholderTest() {
    StartAds();
    ads->Manager().SetAd(nullptr);  // the built-in configuration
    PlaceholderAdScreen::Install(ui, network);
  }
};

TEST_P(AdPlaceholderTest, EndsTheShowInTheCallersActionsOnce) {
  const PlaceholderCase& test = GetParam();
  Actions ran;
  if (test.format == AdFormat::Interstitial) {
    Orvessa::AdInterstitial::Show([&] { ran.emplace_back("finish"); });
  } else {
    OpenOverlay();
    Orvessa::AdVideo::Show([&] { ran.emplace_back("close"); }, [&] { ran.emplace_back("reward"); },
                           [&] { ran.emplace_back("failed"); });
  }
  ASSERT_TRUE(h.RunUntil([&] { return network.IsShowing(); }, 120));
  ASSERT_NE(h.GetWorld().Find(PlaceholderAdScreen::kCanvasName), nullptr);
  RunSeconds(2.0);
  EXPECT_TRUE(ran.empty()) << "nobody moves on under the ad";

  if (test.isWatchedToTheEnd) {
    RunSeconds(PlaceholderAdScreen::LengthOf(test.format));
    ASSERT_TRUE(ui.Tap(std::string(PlaceholderAdScreen::kCanvasName) + "/CloseButton"));
  } else {
    RunSeconds(3.0);
    network.SkipShowingAd();
  }
  h.RunFrames(2);
  EXPECT_EQ(ran, test.expected);
  EXPECT_EQ(h.GetWorld().Find(PlaceholderAdScreen::kCanvasName), nullptr);
  RunSeconds(40.0);  // the next ad preloads; nothing of this show runs again
  EXPECT_EQ(ran, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Endings, AdPlaceholderTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace adstest
