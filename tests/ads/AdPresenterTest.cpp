// The ad network's start, waited for at most 5 s, and the invokers built from their assets.

#include "tests/ads/AdsFixture.h"

#include "services/ads/AdInterstitial.h"
#include "services/ads/AdVideo.h"

#include <thread>

namespace adstest {
namespace {

// How the network answers the start request; Never leaves the presenter to its own time limit.
enum class StartAnswer { AtOnce, OnAnotherThread, After2s, Never };

struct StartCase {
  const char* name;
  StartAnswer answer;
  // The upper bound for the wait, checked with 0.05 s to spare. The timeout case also has a lower
  // bound, so it must end between 5.0 and 5.15 s.
  double endsBy;  // seconds of device time
  bool isTimedOut;
};

class SdkStartTest : public AdsTest, public ::testing::WithParamInterface<StartCase> {};

// The start has to succeed in every case, timeout included; only the duration and the log tell the
// cases apart.
TEST_P(SdkStartTest, EndsWhenTheNetworkAnswersOrAfterFiveSeconds) {
  const StartCase& test = GetParam();
  if (test.answer == StartAnswer::OnAnotherThread)
    network.SetCallbackThread(platform::AdCallbackThread::Other);
  // Both cases hold the answer back, but only After2s releases it later through CompleteStart.
  if (test.answer == StartAnswer::After2s || test.answer == StartAnswer::Never) network.HoldStart();

  // Time is read from the engine's device clock, the clock that endsBy refers to, and must be
  // taken before the start begins.
  const engine::DateTime start = h.GetEngine().GetDeviceClock().Now();
  const auto started = testsupport::Start(ads->InitializeSDK());
  if (test.answer == StartAnswer::After2s) {
    RunSeconds(2.0);
    EXPECT_FALSE(started->isDone);
    network.CompleteStart();
  }
  ASSERT_TRUE(h.RunUntil([&] { return started->Succeeded(); }, 600));
  const double took = (h.GetEngine().GetDeviceClock().Now() - start).TotalSeconds();
  EXPECT_LE(took, test.endsBy + 0.05);
  if (test.isTimedOut) {
    EXPECT_GE(took, 5.0);
  }
  // A timeout still counts as initialized, which is what lets InitializeAds build the invokers
  // below even when the network never answered.
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_EQ(
      h.Log().Contains(engine::LogLevel::Error, "AdMobの初期化が5秒以内に終わりませんでした。"),
      test.isTimedOut);
  // The adapter line is looked for only after one more frame. It must be missing after a timeout,
  // as no answer came to report.
  h.RunFrames(1);
  EXPECT_EQ(h.Log().Contains("Adapter: LocalAdNetwork is initialized."), !test.isTimedOut);

  ads->InitializeAds();
  EXPECT_EQ(Orvessa::AdInterstitial::Instance(), ads->adInterstitial());
  EXPECT_EQ(Orvessa::AdVideo::Instance(), ads->adVideo());
  // The comparisons above would also hold if both sides were null, so this rules that out for the
  // video invoker.
  EXPECT_NE(Orvessa::AdVideo::Instance(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, SdkStartTest,
                         ::testing::Values(StartCase{"AtOnce", StartAnswer::AtOnce, 0.1, false},
                                           StartCase{"OnAnotherThread",
                                                     StartAnswer::OnAnotherThread, 0.1, false},
                                           StartCase{"After2s", StartAnswer::After2s, 2.1, false},
                                           StartCase{"Never", StartAnswer::Never, 5.1, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// InitializeAds depends on InitializeSDK having ended. Called first, it logs an error and leaves
// both static instances null instead of throwing.
TEST_F(AdsTest, AdsSetUpBeforeTheStartHasEndedLoadNothing) {
  ads->InitializeAds();
  EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error,
                               "SDK初期化がされてないか失敗してるので広告を表示できません。"));
  EXPECT_EQ(Orvessa::AdInterstitial::Instance(), nullptr);
  EXPECT_EQ(Orvessa::AdVideo::Instance(), nullptr);
}

// The configuration is set before the loads. The list is compared in order, so the interstitial
// must be requested before the video.
TEST_F(AdsTest, AdUnitsComeFromTheInvokerAssets) {
  StartAds();
  ads->Manager().SetAd(nullptr);
  ads->adInterstitial()->Load();
  ads->adVideo()->Load();
  EXPECT_EQ(network.LoadedUnitIds(),
            (std::vector<std::string>{"local-test/interstitial", "local-test/rewarded"}));
}

// An invoker whose asset is missing stays absent, and its Show ends at once in the actions.
TEST(AdAssetsTest, AMissingInvokerAssetIsLoggedAndShowRunsTheActionsAtOnce) {
  engine::testing::Headless h;
  engine::Assets noAssets;
  platform::LocalAdNetwork network;
  platform::LocalAttribution attribution;
  {
    Orvessa::AdPresenter ads(
        {network, attribution, h.GetSettings(), noAssets, [] { return true; }});
    // The network start has to succeed first; otherwise InitializeAds would stop at the missing
    // start and never get to the missing assets.
    const auto started = testsupport::Start(ads.InitializeSDK());
    ASSERT_TRUE(h.RunUntil([&] { return started->Succeeded(); }, 10));
    ads.InitializeAds();
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "Ad/AdInterstitial がありません。"));
    EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error, "Ad/AdVideo がありません。"));

    Ran ran;
    Orvessa::AdInterstitial::Show([&] { ++ran.finish; });
    Orvessa::AdVideo::Show([&] { ++ran.close; }, [&] { ++ran.reward; }, [&] { ++ran.failed; });
    // No frame runs between the Show calls and these checks, so the actions must have run inside
    // Show itself. The video reports both failed and close, so a caller waiting for either one
    // moves on, and it grants no reward.
    EXPECT_EQ(ran.finish, 1);
    EXPECT_EQ(ran.close, 1);
    EXPECT_EQ(ran.failed, 1);
    EXPECT_EQ(ran.reward, 0);
  }
}

}  // namespace
}  // namespace adstest
