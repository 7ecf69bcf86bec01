// The daily roulette at home against the local server: the wheel stops on the prize the server
// drew, the free spin is counted once per tap, the wheel turns to the paid one when the free
// spins are used, and the motion itself lands on its target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "home/effects/ReceiveDialog.h"
#include "records/testing/MasterData.h"
#include "shop/roulette/WheelMotion.h"
#include "tests/home/HomeFixture.h"
#include "testserver/AccountSession.h"

namespace hometest {
namespace {

using Orvessa::Shop::RouletteDialog;
using Orvessa::Shop::SpinContent;
using Orvessa::Shop::WheelMotion;

constexpr const char* kDialog = "Canvas/RouletteDialog/Root/Panel/FrameLight/";

class RouletteTest : public HomeTest {
protected:
  // A new day's first arrival: the login bonus closed, the roulette open on its free wheel.
  void ArriveWithTheRouletteOpen(const std::function<void(Orvessa::UserDto&)>& edit = {}) {
    answerRoulette = true;
    LoggedInAccount(edit);
    ArriveAtHome();
    ASSERT_TRUE(RunUntil([this] { return Roulette() && Roulette()->dialog->IsOpenEnd(); }));
  }
  RouletteDialog* Roulette() { return Home() ? Home()->rouletteDialog.Get() : nullptr; }
  Orvessa::ReceiveDialog* Prize() { return Roulette()->receiveDialog.Get(); }
  bool IsUsable(const engine::Ref<engine::Button>& button) {
    return button && button->IsInteractable() && button->GetGameObject().IsActiveInHierarchy();
  }
  // The world turn of a segment: the board's and its own, 0 under the pointer.
  double TurnOf(const SpinContent& content, bool free) {
    const engine::RectTransform& board =
        *(free ? Roulette()->freeSpinBoard : Roulette()->paidSpinBoard).Get();
    return WheelMotion::Normalized(board.LocalEulerAngles().z + content.LocalAngle());
  }
  std::size_t Spins() { return m_Loopback.server.RequestsTo("PlayRoulette").size(); }
};

TEST_F(RouletteTest, TheFreeSpinStopsOnTheServersPrizeThenTheWheelTurnsToThePaidOne) {
  ArriveWithTheRouletteOpen();
  RouletteDialog& roulette = *Roulette();
  ASSERT_TRUE(roulette.freeObj->IsActiveSelf());
  ASSERT_EQ(roulette.RouletteDataList().size(), 8u);
  ASSERT_TRUE(Tap(std::string(kDialog) + "FreeObj/FreeSpinButton"));
  ASSERT_TRUE(RunUntil([this] { return Prize()->IsActive(); }));

  // Where the wheel stopped: the segment of the server's prize lies under the pointer.
  const auto prize = roulette.LastSpin()->get_item;
  const SpinContent* stopped = roulette.UnderPointer(true);
  ASSERT_NE(stopped, nullptr);
  EXPECT_EQ(stopped->Row()->id, prize->id);
  EXPECT_LT(WheelMotion::AngleBetween(TurnOf(*stopped, true), 0.0), 15.0);
  EXPECT_TRUE(stopped->stopEffect->IsActiveSelf());
  EXPECT_EQ(Prize()->Volume(), prize->volume);
  EXPECT_TRUE(Logged("RouletteDialog: the wheel stopped on prize " + std::to_string(prize->id)));
  EXPECT_FALSE(roulette.closeButton->GetGameObject().IsActiveSelf()) << "hidden while spinning";

  // The server counted the spin and granted the prize it drew.
  const auto user = StoredUser();
  EXPECT_EQ(user->free_roulette_play, 1);
  EXPECT_EQ(Spins(), 1u);

  // After the prize: the paid wheel, its buy panel, and nothing to spin with.
  Prize()->Close();
  ASSERT_TRUE(RunUntil([&] { return !roulette.IsSpinning(); }));
  EXPECT_TRUE(roulette.paidSpinObj->IsActiveSelf());
  EXPECT_FALSE(roulette.freeObj->IsActiveSelf());
  EXPECT_TRUE(roulette.purchaseObj->IsActiveSelf());
  EXPECT_FALSE(IsUsable(roulette.paidSpinButton));
  EXPECT_TRUE(roulette.closeButton->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(roulette.rouletteFlag->IsActiveSelf()) << "no free spin left: no badge";
  for (const auto& content : roulette.Contents(true))
    EXPECT_FALSE(content->GetGameObject().IsActiveSelf()) << "the free wheel is emptied";
  EXPECT_TRUE(roulette.TodayRouletteCanPlay()) << "paid spins can still be bought today";
}

TEST_F(RouletteTest, ADoubleTapSpendsOneSpin) {
  ArriveWithTheRouletteOpen();
  RouletteDialog& roulette = *Roulette();
  roulette.TapSpinButton(true);
  EXPECT_FALSE(IsUsable(roulette.freeSpinButton));
  EXPECT_FALSE(IsUsable(roulette.paidSpinButton));
  Tap(std::string(kDialog) + "FreeObj/FreeSpinButton");  // the second tap finds it unusable
  ASSERT_TRUE(RunUntil([this] { return Prize()->IsActive(); }));
  EXPECT_EQ(Spins(), 1u);
}

TEST_F(RouletteTest, AnOwnedPaidSpinTurnsThePaidWheelAndTheServerTakesIt) {
  ArriveWithTheRouletteOpen([](Orvessa::UserDto& user) {
    user.paid_roulette_count = 1;
    user.paid_roulette_buy = 1;
  });
  RouletteDialog& roulette = *Roulette();
  roulette.Close();
  // Spend the free spin on the server first, as an earlier arrival today would have.
  m_Loopback.server.WithState([this](testserver::ServerState& state) {
    testserver::AccountSession session(state.accounts, account.generateId);
    session.User().free_roulette_play = Orvessa::fixtures::kFreeRouletteLimit;
    session.Save();
    return 0;
  });
  GameData::UserDto()->free_roulette_play = Orvessa::fixtures::kFreeRouletteLimit;
  RunUntil([] { return false; }, 30);
  roulette.Open();
  ASSERT_TRUE(RunUntil([&] { return roulette.dialog->IsOpenEnd(); }));
  ASSERT_TRUE(roulette.paidSpinObj->IsActiveSelf());
  EXPECT_FALSE(roulette.purchaseObj->IsActiveSelf()) << "a spin is owned";
  ASSERT_TRUE(Tap(std::string(kDialog) + "PaidSpinObj/PaidSpinButton"));
  ASSERT_TRUE(RunUntil([this] { return Prize()->IsActive(); }));
  const auto prize = roulette.LastSpin()->get_item;
  EXPECT_EQ(prize->paid, 1);
  ASSERT_NE(roulette.UnderPointer(false), nullptr);
  EXPECT_EQ(roulette.UnderPointer(false)->Row()->id, prize->id);
  EXPECT_EQ(StoredUser()->paid_roulette_count, 0);
  Prize()->Close();
  ASSERT_TRUE(RunUntil([&] { return !roulette.IsSpinning(); }));
  // Two of three buyable: the buy panel is back, the spin button is not usable.
  EXPECT_TRUE(roulette.purchaseObj->IsActiveSelf());
  EXPECT_FALSE(IsUsable(roulette.paidSpinButton));
}

TEST_F(RouletteTest, WithEverySpinOfTheDayUsedTheIconHidesAndARebuildCloses) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.last_login_bonus_date = engine::DateTime::UtcNow();  // no bonus: no roulette opens
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  GameData::UserDto()->free_roulette_play = Orvessa::fixtures::kFreeRouletteLimit;
  GameData::UserDto()->paid_roulette_buy = Orvessa::fixtures::kPaidRouletteSellLimit;
  GameData::UserDto()->paid_roulette_count = 0;
  RunUntil([] { return false; }, 2);
  EXPECT_FALSE(Roulette()->TodayRouletteCanPlay());
  EXPECT_FALSE(Home()->rouletteIcon->IsActiveSelf());
  Roulette()->Open();
  RunUntil([] { return false; }, 120);
  EXPECT_FALSE(Roulette()->dialog->IsActive());
}

// The motion alone, for starts and targets round the circle: at least a second of turning, the
// snap, 150 steps of coasting, and at rest within 15 degrees of the target.
TEST(WheelMotionTest, EveryMotionComesToRestNearItsTarget) {
  for (const double start : {0.0, 90.0, 359.0}) {
    for (const double target : {5.0, 25.0, 190.0, 335.0}) {
      WheelMotion motion(start, target);
      int steps = 0;
      while (!motion.IsResting() && steps < 10000) {
        motion.Step(WheelMotion::kFixedStep);
        ++steps;
      }
      SCOPED_TRACE("start " + std::to_string(start) + ", target " + std::to_string(target));
      ASSERT_TRUE(motion.IsResting());
      EXPECT_GE(motion.SpinSeconds(), WheelMotion::kMinimumSpinSeconds);
      EXPECT_EQ(motion.CoastSteps(), 150);
      EXPECT_LT(WheelMotion::AngleBetween(motion.Angle(), target), 15.0);
    }
  }
}

TEST(WheelMotionTest, TheAngleBetweenTurnsIsTheShortWayRound) {
  EXPECT_EQ(WheelMotion::AngleBetween(10.0, 10.0000001), 0.0);
  EXPECT_NEAR(WheelMotion::AngleBetween(350.0, 10.0), 20.0, 1e-9);
  EXPECT_NEAR(WheelMotion::AngleBetween(0.0, 180.0), 180.0, 1e-9);
  EXPECT_NEAR(WheelMotion::Normalized(-30.0), 330.0, 1e-9);
  EXPECT_NEAR(WheelMotion::Normalized(720.5), 0.5, 1e-9);
}

}  // namespace
}  // namespace hometest
