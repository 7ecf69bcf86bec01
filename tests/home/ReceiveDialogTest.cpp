/*
 * Opens the reward pop-up over a finished home screen and checks that closing it adds the shown
 * amount to the matching counter. Open() takes a kind and an amount, the close button starts the
 * effect, and CloseEnd turns true once that is over. The tests therefore wait for CloseEnd before
 * they read a counter.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/RewardWidgets.h"
#include "foundation/widgets/VolumeText.h"
#include "home/effects/ReceiveDialog.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

using Orvessa::ReceiveDialog;
using Orvessa::UserAssetsType;

class ReceiveDialogTest : public HomeTest {
protected:
  // A fatal failure here keeps the test body from running, so the tests can use receive without
  // checking it.
  void SetUp() override {
    LoggedInAccount();
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
    receive = m_Headless.GetWorld().FindObjectOfType<ReceiveDialog>();
    ASSERT_NE(receive, nullptr);
  }
  // Closes the shown pop-up with its button and waits for the effect after it.
  bool CloseAndWait() {
    // The tap comes only after the opening has ended. Each step returns false by itself, so the
    // caller's assertion stops the test.
    if (!RunUntil([this] { return receive->dialog->IsOpenEnd(); })) return false;
    if (!Tap("Canvas/ReceiveDialog/Root/Panel/CloseButton")) return false;
    return RunUntil([this] { return receive->CloseEnd; });
  }
  std::string IconName() {
    const auto& sprite = receive->getItem->icon->GetSprite();
    return sprite ? sprite->name : "";
  }
  int Counted(const engine::Ref<Orvessa::VolumeText>& counter) { return counter->CurrentVolume(); }

  ReceiveDialog* receive = nullptr;
};

TEST_F(ReceiveDialogTest, ClosingPlaysTheEffectOfTheShownRewardIntoItsCounter) {
  const int items = Counted(Home()->totalItemVolumeText);
  receive->Open(UserAssetsType::Item4, 3);
  EXPECT_FALSE(receive->CloseEnd);
  ASSERT_TRUE(RunUntil([this] { return receive->dialog->IsActive(); }));
  EXPECT_EQ(IconName(), "icon_skill_rare_4");
  EXPECT_EQ(receive->getItem->volumeText->Text(), "x3");
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(Counted(Home()->totalItemVolumeText), items + 3);

  const int bingoCoins = Counted(Home()->bingoCoinVolumeText);
  const int coins = Counted(Home()->coinVolumeText);
  receive->Open(UserAssetsType::Ticket, 20);
  EXPECT_EQ(IconName(), "icon_bingocoin");
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(Counted(Home()->bingoCoinVolumeText), bingoCoins + 20);

  receive->Open(UserAssetsType::Coin, 500);
  EXPECT_EQ(IconName(), "icon_coin");
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(Counted(Home()->coinVolumeText), coins + 500);
  // Bingo coins and coins went to their own counters, so the item total still holds only the 3
  // from before.
  EXPECT_EQ(Counted(Home()->totalItemVolumeText), items + 3);
}

TEST_F(ReceiveDialogTest, AnUnknownKindShowsNoIconAndCountsAsItems) {
  const int items = Counted(Home()->totalItemVolumeText);
  // The value 12 has no icon, yet the pop-up opens and its 2 go to the item counter.
  receive->Open(UserAssetsType{12}, 2);
  EXPECT_EQ(IconName(), "");
  ASSERT_TRUE(CloseAndWait());
  EXPECT_EQ(Counted(Home()->totalItemVolumeText), items + 2);
}

TEST_F(ReceiveDialogTest, NothingToShowLeavesThePopUpShutAndItsFlagAsItWas) {
  receive->Open(UserAssetsType::Item1, 0);
  m_Headless.RunFrames(30);
  EXPECT_FALSE(receive->dialog->IsActive());
  EXPECT_FALSE(receive->CloseEnd);  // never shown yet

  receive->Open(UserAssetsType::Item1, 1);
  ASSERT_TRUE(CloseAndWait());
  // A negative amount is ignored like 0: the pop-up stays shut, and CloseEnd and the kind remain
  // from the reward shown before.
  receive->Open(UserAssetsType::Item2, -4);
  m_Headless.RunFrames(30);
  EXPECT_FALSE(receive->dialog->IsActive());
  EXPECT_TRUE(receive->CloseEnd);
  EXPECT_EQ(receive->Type(), UserAssetsType::Item1);
}

}  // namespace
}  // namespace hometest
