#pragma once
// The game scene's fixture with the result screen alone in a scene of its own ("ResultOnly"),
// for sequences built from a result of our choosing, and the game's ads on the stand-in
// network, so that a test can tell whether leaving the result screen asked for an advert.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/ResultDataUtility.h"
#include "game/result/PlayResult.h"
#include "game/result/RankReward.h"
#include "game/result/ResultDialog.h"
#include "game/result/ResultScreen.h"
#include "game/result/TotalReward.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/attribution/LocalAttribution.h"
#include "services/ads/AdPresenter.h"
#include "tests/game/scene/GameSceneFixture.h"
#include "tests/support/DeviceClock.h"
#include "tests/support/Tap.h"
#include "tests/support/TaskOutcome.h"

namespace resulttest {

using Orvessa::GameManager;
using Orvessa::Result::ResultDialog;

class ResultScreenTest : public gametest::GameSceneTest {
protected:
  static constexpr const char* kResultOnly = "ResultOnly";

  ResultScreenTest() {
    testsupport::PinDeviceClock(m_Headless);
    platform::LocalAdNetwork::Install(m_Headless.GetEngine(), m_Network);
    m_Headless.GetScenes().Register(kResultOnly, [](engine::World& world) {
      engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
      Orvessa::Result::ResultScreen::Build(canvas);
    });
  }

  // "Main" with the ads set up as the start-up does.
  void StartMain() {
    ASSERT_TRUE(m_Headless.GetEngine().Start(MainScene::kName));
    m_Headless.RunFrames(1);
    const auto started = testsupport::Start(m_Ads->InitializeSDK());
    ASSERT_TRUE(m_Headless.RunUntil([&] { return started->Succeeded(); }, 10));
    m_Ads->InitializeAds();
    m_Ads->Manager().SetAd(nullptr);  // the built-in ad list
  }

  // The result screen alone, opened on the given result.
  void OpenResultOnly(Orvessa::ResultDataUtility result) {
    GameManager::ResultDataUtility() =
        std::make_shared<Orvessa::ResultDataUtility>(std::move(result));
    if (ActiveScene() == kResultOnly) {
      Orvessa::SceneTransitionManager::Instance()->StartTransition("Home", false);
      ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home"; }));
      m_Headless.RunFrames(120);  // Home ends its transition
    }
    Orvessa::SceneTransitionManager::Instance()->StartTransition(kResultOnly, false);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == kResultOnly && Dialog() != nullptr; }));
    // The scene's set-up ends its transition, as every scene does.
    const auto closed =
        testsupport::Start(Orvessa::SceneTransitionManager::Instance()->CloseTransition());
    ASSERT_TRUE(RunUntil([&] { return closed->isDone; }));
    Dialog()->Open({}, nullptr);
    ASSERT_TRUE(RunUntil([this] { return Dialog()->Stage() == 1; }));
    WaitForTheOpen();
  }

  // Taps reach the panels once the dialog's open has played.
  void WaitForTheOpen() {
    ASSERT_TRUE(RunUntil([this] { return Dialog()->dialog.Get()->IsOpenEnd(); }));
  }

  ResultDialog* Dialog() { return m_Headless.GetWorld().FindObjectOfType<ResultDialog>(); }
  Orvessa::Result::PlayResult* Play() { return Dialog()->playResult.Get(); }
  Orvessa::Result::RankReward* Places() { return Dialog()->rankReward.Get(); }
  Orvessa::Result::TotalReward* Totals() { return Dialog()->totalReward.Get(); }
  bool IsShown(const engine::Component* panel) {
    return panel && panel->GetGameObject().IsActiveInHierarchy();
  }
  bool TapOn(const char* name) { return testsupport::Tap(m_Headless, m_Ui, name); }
  int Interstitials() const { return m_Network.ShowCount(platform::AdFormat::Interstitial); }

  platform::LocalAdNetwork m_Network;
  platform::LocalAttribution m_Attribution;
  std::unique_ptr<Orvessa::AdPresenter> m_Ads = std::make_unique<Orvessa::AdPresenter>(
      Orvessa::AdPresenter::Services{m_Network, m_Attribution, m_Headless.GetSettings(),
                                     m_Ui.GetAssets(), [] { return true; }});
};

// A report of four slots with the given places (0: no bingo) and the rewards of each place.
inline Orvessa::ResultDataUtility ResultOf(const std::vector<std::int32_t>& places,
                                           bool withBonus = false) {
  Orvessa::GameDataMpo report;
  report.used_items = std::vector<std::int32_t>(9, 0);
  std::vector<wire::Ptr<Orvessa::CardDto>> cards;
  auto reward = std::make_shared<Orvessa::ResultRewardDto>();
  reward->get_tickets = wire::OrderedIntMap{};
  reward->getCoinDtos = std::vector<wire::Ptr<Orvessa::GetCoinDto>>{};
  for (const std::int32_t place : places) {
    auto card = std::make_shared<Orvessa::CardDto>();
    card->place = place;
    card->bingo = place > 0 ? 1 : 0;
    card->marks =
        std::vector<wire::Ptr<Orvessa::BingoMarkDto>>(5, std::make_shared<Orvessa::BingoMarkDto>());
    cards.push_back(card);
    if (place == 0) continue;
    reward->get_tickets->Set(place, 110 - 10 * place);
    auto coin = std::make_shared<Orvessa::GetCoinDto>();
    coin->type = Orvessa::GetCoinDtoType::Place;
    coin->id = place;
    coin->num = 10 * place;
    reward->getCoinDtos->push_back(coin);
  }
  report.cardDtos = cards;
  if (withBonus)
    reward->bonusCollectionDto = std::make_shared<Orvessa::CollectionRewardDetailDto>();
  return Orvessa::ResultDataUtility(report, reward);
}

}  // namespace resulttest
