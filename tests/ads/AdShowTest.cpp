// Every interstitial and video show ends in the caller's actions, each once, whatever became
// of the ad; and the overlay is closed on the ways the show owns it.

#include "tests/ads/AdsFixture.h"

#include "services/ads/AdInterstitial.h"
#include "services/ads/AdVideo.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace adstest {
namespace {

using platform::AdFormat;

struct ShowCase {
  const char* name;
  // Scripts the network and the configuration before the show (the built-in list is in force).
  std::function<void(AdsTest&, AdFormat)> arrange;
  double endsWithin;  // seconds after the show
  Ran expected;       // the video's actions, or the interstitial's finish (counted in `finish`)
  bool isOverlayClosed = true;
};

class ShowTest : public AdsTest {
protected:
  ShowTest() {
    StartAds();
    ads->Manager().SetAd(nullptr);
  }
};

void Nothing(AdsTest&, AdFormat) {}

const ShowCase kInterstitialCases[] = {
    {"LoadedAndClosed", Nothing, 1.2, {.finish = 1}},
    {"CallbacksOnAnotherThread",
     [](AdsTest& t, AdFormat) { t.network.SetCallbackThread(platform::AdCallbackThread::Other); },
     1.2,
     {.finish = 1}},
    {"FailedToLoad",
     [](AdsTest& t, AdFormat f) { t.network.FailNextLoad(f, "no fill"); },
     0.1,
     {.finish = 1}},
    {"LoadRequestRefused",
     [](AdsTest& t, AdFormat f) { t.network.ThrowOnNextLoad(f, "bad unit"); },
     0.1,
     {.finish = 1}},
    {"FailedToOpen",
     [](AdsTest& t, AdFormat f) { t.network.ShowScript(f).failToOpen = "stale ad"; },
     0.1,
     {.finish = 1}},
    {"TimeOut", [](AdsTest& t, AdFormat f) { t.network.HoldNextLoad(f); }, 30.1, {.finish = 1}},
    {"NoNetwork", [](AdsTest& t, AdFormat) { t.isReachable = false; }, 0.0, {.finish = 1}},
    {"NoAdChosen",
     [](AdsTest& t, AdFormat) { t.ads->Manager().SetAd(std::make_shared<Orvessa::AdMpo>()); },
     0.0,
     {.finish = 1}},
};

class InterstitialShowTest : public ShowTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(InterstitialShowTest, EndsInTheFinishActionOnce) {
  const ShowCase& test = GetParam();
  test.arrange(*this, AdFormat::Interstitial);
  Ran ran;
  Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
  RunSeconds(test.endsWithin);
  h.RunFrames(2);
  EXPECT_EQ(ran.finish, 1) << "ended within " << test.endsWithin << " s";
  EXPECT_FALSE(ads->adInterstitial()->AdShowing());
  EXPECT_FALSE(IsOverlayOpen());
  RunSeconds(40.0);  // later endings of the same show, late loads, preloads
  EXPECT_EQ(ran.finish, 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, InterstitialShowTest, ::testing::ValuesIn(kInterstitialCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

const ShowCase kVideoCases[] = {
    {"WatchedToTheEnd", Nothing, 1.2, {.close = 1, .reward = 1}, false},
    {"RewardAfterClose",
     [](AdsTest& t, AdFormat f) { t.network.ShowScript(f).isRewardBeforeClose = false; },
     1.2,
     {.close = 1, .reward = 1}},
    {"CallbacksOnAnotherThread",
     [](AdsTest& t, AdFormat) { t.network.SetCallbackThread(platform::AdCallbackThread::Other); },
     1.2,
     {.close = 1, .reward = 1},
     false},
    {"ClosedWithoutReward",
     [](AdsTest& t, AdFormat f) { t.network.ShowScript(f).earnsReward = false; },
     1.2,
     {.close = 1}},
    {"FailedToLoad",
     [](AdsTest& t, AdFormat f) { t.network.FailNextLoad(f, "no fill"); },
     0.1,
     {.close = 1, .failed = 1}},
    {"LoadRequestRefused",
     [](AdsTest& t, AdFormat f) { t.network.ThrowOnNextLoad(f, "bad unit"); },
     0.1,
     {.close = 1, .failed = 1}},
    {"FailedToOpen",
     [](AdsTest& t, AdFormat f) { t.network.ShowScript(f).failToOpen = "stale ad"; },
     0.1,
     {.close = 1, .failed = 1}},
    {"TimeOut",
     [](AdsTest& t, AdFormat f) { t.network.HoldNextLoad(f); },
     30.1,
     {.close = 1, .failed = 1}},
    {"NoNetwork",
     [](AdsTest& t, AdFormat) { t.isReachable = false; },
     0.0,
     {.close = 1, .failed = 1}},
    {"NoClientForTheRoll",
     [](AdsTest& t, AdFormat) {
       auto none = std::make_shared<Orvessa::AdMpo>();
       none->AdList.emplace();
       none->AdList->push_back(std::make_shared<Orvessa::AdDto>(Orvessa::AdDto{1, 0, 0}));
       t.ads->Manager().SetAd(none);
     },
     0.0,
     {.close = 1, .failed = 1}},
};

class VideoShowTest : public ShowTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(VideoShowTest, EndsInTheRightActionsOnce) {
  const ShowCase& test = GetParam();
  test.arrange(*this, AdFormat::Rewarded);
  Ran ran;
  OpenOverlay();  // the caller opens it
  Orvessa::AdVideo::Show([&] { ++ran.close; }, [&] { ++ran.reward; }, [&] { ++ran.failed; });
  RunSeconds(test.endsWithin);
  h.RunFrames(2);
  EXPECT_EQ(ran.close, test.expected.close);
  EXPECT_EQ(ran.reward, test.expected.reward);
  EXPECT_EQ(ran.failed, test.expected.failed);
  EXPECT_FALSE(ads->adVideo()->AdShowing());
  EXPECT_EQ(!IsOverlayOpen(), test.isOverlayClosed);
  RunSeconds(40.0);
  EXPECT_EQ(ran.close, test.expected.close);
  EXPECT_EQ(ran.reward, test.expected.reward);
  EXPECT_EQ(ran.failed, test.expected.failed);
}

INSTANTIATE_TEST_SUITE_P(Endings, VideoShowTest, ::testing::ValuesIn(kVideoCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ShowTest, AnInterstitialShownWhileOneIsOnScreenEndsWhenThatOneCloses) {
  network.ShowScript(AdFormat::Interstitial).closeAfterSeconds.reset();
  Ran first, second;
  Orvessa::AdInterstitial::Show([&] { ++first.finish; });
  ASSERT_TRUE(h.RunUntil([&] { return network.IsShowing(); }, 60));
  Orvessa::AdInterstitial::Show([&] { ++second.finish; });
  h.RunFrames(2);
  EXPECT_EQ(first.finish + second.finish, 0) << "nobody moves on under the ad";
  EXPECT_FALSE(IsOverlayOpen());
  network.CloseShowingAd();
  h.RunFrames(2);
  EXPECT_EQ(first.finish, 1);
  EXPECT_EQ(second.finish, 1);
}

TEST_F(ShowTest, AVideoShownWhileOneIsOnScreenFailsAndLeavesThatShowAlone) {
  network.ShowScript(AdFormat::Rewarded).closeAfterSeconds.reset();
  Ran first, second;
  Orvessa::AdVideo::Show([&] { ++first.close; }, [&] { ++first.reward; }, [&] { ++first.failed; });
  ASSERT_TRUE(h.RunUntil([&] { return network.IsShowing(); }, 60));
  Orvessa::AdVideo::Show([&] { ++second.close; }, [&] { ++second.reward; },
                         [&] { ++second.failed; });
  EXPECT_EQ(second.close, 1);
  EXPECT_EQ(second.failed, 1);
  network.CloseShowingAd();
  h.RunFrames(2);
  EXPECT_EQ(first.reward, 1);
  EXPECT_EQ(first.close, 1);
  EXPECT_EQ(first.failed, 0);
  EXPECT_EQ(second.reward, 0);
}

TEST_F(ShowTest, AnAdThatArrivesAfterTheTimeOutIsShownNextWithoutLoadingAgain) {
  network.HoldNextLoad(AdFormat::Interstitial);
  Ran ran;
  Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
  RunSeconds(30.1);
  ASSERT_EQ(ran.finish, 1);
  network.ReleaseHeldLoads();
  h.RunFrames(2);
  const auto errors = h.Log().Texts(engine::LogLevel::Error);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
    return line.starts_with(
        "AdInterstitial.OnAdLoaded : TimeOut : Client = AdMobInterstitial : Time = 30.");
  }));
  const int loads = network.LoadCount(AdFormat::Interstitial);
  Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
  ASSERT_TRUE(h.RunUntil([&] { return network.IsShowing(); }, 3));
  EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), loads);
}

TEST_F(ShowTest, TheTimeOutCountsGameTime) {
  network.HoldNextLoad(AdFormat::Interstitial);
  h.GetTime().SetTimeScale(3.0f);
  Ran ran;
  Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
  RunSeconds(9.9);
  EXPECT_EQ(ran.finish, 0);
  RunSeconds(0.3);
  EXPECT_EQ(ran.finish, 1);
  EXPECT_TRUE(h.Log().Contains("AdInterstitial : TimeOut"));
}

TEST_F(ShowTest, FailedPreloadsBackOffAndAShowLoadsAtOnce) {
  for (int i = 0; i < 10; ++i) network.FailNextLoad(AdFormat::Rewarded, "no fill");
  ads->adVideo()->Load();  // fails; retries after 1, 2 and 4 s
  RunSeconds(7.5);
  EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), 4);
  Ran ran;
  OpenOverlay();
  Orvessa::AdVideo::Show([&] { ++ran.close; }, [&] { ++ran.reward; }, [&] { ++ran.failed; });
  h.RunFrames(2);
  EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), 5) << "a show's load is not delayed";
  EXPECT_EQ(ran.failed, 1);
}

TEST_F(ShowTest, ThePaidEventReportsTheRevenue) {
  Ran ran;
  Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
  RunSeconds(1.2);
  ASSERT_EQ(attribution.AdRevenues().size(), 1u);
  EXPECT_EQ(attribution.AdRevenues()[0], (platform::AdRevenue{"admob_sdk", 1.5, "JPY"}));
  EXPECT_TRUE(
      h.Log().Contains("Adjust trackAdRevenue(AdMob Interstitial) : Value1.5, CurrencyCode JPY"));
}

// An invoker that goes in the middle of a show (the app ending) takes its watches with it:
// nothing of the show runs on it afterwards, which the sanitizers would report.
TEST_F(ShowTest, AnInvokerThatGoesMidShowLeavesNoWatchBehind) {
  network.HoldNextLoad(AdFormat::Interstitial);
  Ran ran;
  Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
  RunSeconds(1.0);
  ASSERT_TRUE(ads->adInterstitial()->AdShowing());
  const std::size_t linesBefore = h.Log().Lines().size();
  ads.reset();
  RunSeconds(31.0);
  const std::vector<engine::LogLine> lines = h.Log().Lines();
  for (std::size_t i = linesBefore; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text.find("AdInterstitial"), std::string::npos) << lines[i].text;
  }
  EXPECT_EQ(ran.finish, 0);
}

}  // namespace
}  // namespace adstest
