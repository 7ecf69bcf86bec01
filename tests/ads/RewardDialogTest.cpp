// The bingo-coin reward offer: the confirmation dialog, the video, and the grant through the
// local game server.

#include "tests/ads/AdsFixture.h"

#include "services/ads/AdRewardGUIController.h"
#include "services/ads/BingoCoinAdButton.h"

#include "server/ErrorManager.h"
#include "server/ErrorManagerObject.h"
#include "server/OrvessaController.h"
#include "tests/support/LoopbackServer.h"

#include "foundation/data/GameData.h"
#include "foundation/scenes/SceneBuilding.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include "records/wire/Codec.h"

#include <algorithm>
#include <span>

namespace adstest {
namespace {

class RewardDialogTest : public AdsTest {
protected:
  RewardDialogTest() {
    StartAds();
    ads->Manager().SetAd(nullptr);

    engine::World& world = h.GetWorld();
    errors = &ErrorManagerObject::Build(world);

    engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "HomeCanvas", 0);
    sceneCanvas = &canvas;
    auto confirm =
        SceneBuilding::MakeDialog(canvas, "RewardConfirmDialog", DialogAnimation::A, {500, 400});
    auto fail =
        SceneBuilding::MakeDialog(canvas, "RewardFailDialog", DialogAnimation::A, {500, 400});
    engine::GameObject& amount =
        SceneBuilding::MakeElement(confirm.panel, "Amount", engine::RectLayout::Stretch());
    label = &SceneBuilding::AddLabel(amount, {.color = engine::Color::White()});
    engine::GameObject& owner = world.CreateObject("AdReward", &canvas);
    controller = &owner.AddComponent<Orvessa::AdRewardGUIController>();
    controller->rewardConfirmDialog = &confirm.dialog;
    controller->rewardFailDialog = &fail.dialog;
    controller->getRewardNum = label;
    confirmDialog = &confirm.dialog;
    failDialog = &fail.dialog;

    engine::GameObject& buttonObject = world.CreateObject("BingoCoinAdButton", &canvas);
    fingerObject = &world.CreateObject("Finger", &buttonObject);
    button = &buttonObject.AddComponent<Orvessa::BingoCoinAdButton>();
    button->adRewardGUIController = controller;
    button->finger = fingerObject;
    h.RunFrames(1);

    account = loopback.RegisterPlayer();
    GameData::SetUserDto(wire::Decode<Orvessa::UserDto>(std::span(
        reinterpret_cast<const std::uint8_t*>(account.record.data()), account.record.size())));
  }
  bool Pump(const std::function<bool()>& isDone) {
    return testsupport::RunUntilAnswered(h, isDone, 3000);
  }
  std::vector<testserver::ReceivedRequest> GrantRequests() const {
    std::vector<testserver::ReceivedRequest> grants;
    for (auto& request : loopback.server.Requests()) {
      if (request.endpoint == "GetBingoCoinByAdReward") grants.push_back(request);
    }
    return grants;
  }

  testsupport::LoopbackServer loopback;
  testserver::Account account;
  Orvessa::ErrorManager* errors = nullptr;
  Orvessa::AdRewardGUIController* controller = nullptr;
  Orvessa::BingoCoinAdButton* button = nullptr;
  engine::Label* label = nullptr;
  Dialog* confirmDialog = nullptr;
  Dialog* failDialog = nullptr;
  engine::GameObject* fingerObject = nullptr;
  engine::GameObject* sceneCanvas = nullptr;
};

TEST_F(RewardDialogTest, TheServerGrantsOnlyTheRewardAmount) {
  using Orvessa::OrvessaController;
  bool isRefused = false;
  bool isDone = false;
  auto askForFive = [&]() -> engine::Task<> {
    try {
      co_await OrvessaController::GetBingoCoinByAdReward(account.generateId, 5);
    } catch (const std::exception&) {
      isRefused = true;
    }
    isDone = true;
  };
  engine::Forget(askForFive());
  ASSERT_TRUE(Pump([&] { return isDone; }));
  EXPECT_TRUE(isRefused);

  // The refused request added nothing: the next grant adds exactly the reward.
  const int before = GameData::UserDto()->free_ticket;
  wire::Ptr<Orvessa::UserDataMpo> granted;
  auto askForTen = [&]() -> engine::Task<> {
    granted = co_await OrvessaController::GetBingoCoinByAdReward(account.generateId, 10);
  };
  engine::Forget(askForTen());
  ASSERT_TRUE(Pump([&] { return granted != nullptr; }));
  ASSERT_TRUE(granted->userdata);
  EXPECT_EQ(granted->userdata->free_ticket, before + 10);
}

TEST_F(RewardDialogTest, AWatchedVideoGrantsTenBingoCoinsThroughTheServer) {
  const int before = GameData::UserDto()->free_ticket;
  button->OnClick();
  EXPECT_FALSE(fingerObject->IsActiveSelf());
  h.RunFrames(1);
  EXPECT_TRUE(confirmDialog->IsOpen());
  EXPECT_EQ(label->Text(), "x10");

  controller->StartRewardAd();
  ASSERT_TRUE(Pump([&] { return GameData::UserDto()->free_ticket != before; }));
  EXPECT_EQ(GameData::UserDto()->free_ticket, before + 10);
  const auto grants = GrantRequests();
  ASSERT_EQ(grants.size(), 1u);
  const auto addNum = std::find_if(grants[0].fields.begin(), grants[0].fields.end(),
                                   [](const auto& field) { return field.first == "addNum"; });
  ASSERT_NE(addNum, grants[0].fields.end());
  EXPECT_EQ(addNum->second, "10");
  h.RunFrames(30);
  EXPECT_FALSE(confirmDialog->IsOpen());
  EXPECT_FALSE(failDialog->IsOpen());
  EXPECT_FALSE(IsOverlayOpen());
}

TEST_F(RewardDialogTest, AVideoThatCannotBeShownOpensTheFailureDialogOnce) {
  network.FailNextLoad(platform::AdFormat::Rewarded, "no fill");
  button->OnClick();
  ASSERT_TRUE(h.RunUntil([&] { return confirmDialog->IsOpenEnd(); },
                         60));  // the player taps once it is open
  controller->StartRewardAd();
  h.RunFrames(30);
  EXPECT_TRUE(failDialog->IsOpen());
  EXPECT_FALSE(confirmDialog->IsOpen());
  EXPECT_FALSE(IsOverlayOpen());
  EXPECT_TRUE(GrantRequests().empty());
}

TEST_F(RewardDialogTest, AFailedGrantOpensTheErrorDialogWhoseRetryAsksAgain) {
  loopback.server.SetHttpError(500);
  button->OnClick();
  ASSERT_TRUE(h.RunUntil([&] { return confirmDialog->IsOpenEnd(); },
                         60));  // the player taps once it is open
  controller->StartRewardAd();
  ASSERT_TRUE(Pump([&] { return errors->errorDialog->IsActive(); }));
  EXPECT_TRUE(errors->retryButton->GetGameObject().IsActiveSelf());
  const int before = GameData::UserDto()->free_ticket;
  loopback.server.ResetSwitches();
  Orvessa::ErrorManager::Instance()->OnClickRetryButton();
  ASSERT_TRUE(Pump([&] { return GameData::UserDto()->free_ticket == before + 10; }));
  EXPECT_EQ(GrantRequests().size(), 2u);
}

TEST_F(RewardDialogTest, LeavingTheSceneDuringTheVideoIsSafe) {
  network.ShowScript(platform::AdFormat::Rewarded).closeAfterSeconds = 2.0;
  button->OnClick();
  ASSERT_TRUE(h.RunUntil([&] { return confirmDialog->IsOpenEnd(); },
                         60));  // the player taps once it is open
  controller->StartRewardAd();
  ASSERT_TRUE(h.RunUntil([&] { return network.IsShowing(); }, 60));
  h.GetWorld().Destroy(*sceneCanvas);
  h.RunFrames(1);
  ASSERT_TRUE(Pump([&] { return !network.IsShowing(); }));
  h.RunFrames(10);
  EXPECT_TRUE(GrantRequests().empty()) << "the button is gone, so nobody asks for the grant";
}

}  // namespace
}  // namespace adstest
