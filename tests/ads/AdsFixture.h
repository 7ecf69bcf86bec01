#pragma once
// The "Main" scene (for the loading overlay) on a headless engine, the stand-in ad network
// advanced by each frame, and the game's ads built from their assets.

#include "tests/support/DeviceClock.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"
#include "tests/support/TaskOutcome.h"

#include "services/ads/AdPresenter.h"

#include "platform/ads/LocalAdNetwork.h"
#include "platform/attribution/LocalAttribution.h"

#include "foundation/dialog/LoadingManager.h"
#include "foundation/scenes/MainScene.h"

#include "engine/tasks/Awaitables.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Presentation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace adstest {

// How often each of a show's actions ran.
struct Ran {
  int finish = 0;
  int close = 0;
  int reward = 0;
  int failed = 0;
};

class AdsTest : public ::testing::Test, private testsupport::FreshGame {
public:
  AdsTest() {
    // The SDK start's 5 s are device time.
    testsupport::PinDeviceClock(h);
    platform::LocalAdNetwork::Install(h.GetEngine(), network);
    MainScene::Register(h.GetScenes());
    EXPECT_TRUE(h.GetEngine().Start(MainScene::kName));
    h.RunFrames(1);
  }

  // The SDK start (answered at once) and both invokers, as the start-up runs them.
  void StartAds() {
    const auto started = testsupport::Start(ads->InitializeSDK());
    ASSERT_TRUE(h.RunUntil([&] { return started->Succeeded(); }, 10));
    ads->InitializeAds();
  }

  void RunSeconds(double seconds) { h.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  bool IsOverlayOpen() {
    auto* loading = Orvessa::LoadingManager::Instance();
    return loading && loading->loadingDialog && loading->loadingDialog->Opened();
  }
  void OpenOverlay() { Orvessa::LoadingManager::Instance()->Open(30); }

  engine::testing::Headless h;
  engine::Presentation ui{h.GetEngine(), testsupport::HeadlessGameParts()};
  platform::LocalAdNetwork network;
  platform::LocalAttribution attribution;
  bool isReachable = true;
  std::unique_ptr<Orvessa::AdPresenter> ads =
      std::make_unique<Orvessa::AdPresenter>(Orvessa::AdPresenter::Services{
          network, attribution, h.GetSettings(), ui.GetAssets(), [this] { return isReachable; }});
};

}  // namespace adstest
