/*
 * Checks the login bonus dialog during the start-up, from the marks on its seven day cells to what
 * the server grants. The fixture counts earlier bonus days on the server, arrives at home and
 * stops with the dialog open, which leaves the start-up waiting at that step. A test then
 * receives, watches a video, or closes, and runs the start-up to its end. The results are compared
 * in three places that must agree: the server's account, the client's cached account and the
 * counters on the home screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/RewardWidgets.h"
#include "foundation/widgets/VolumeText.h"
#include "home/loginbonus/LoginBonusContent.h"
#include "home/loginbonus/LoginBonusDialog.h"
#include "records/testing/MasterData.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/TaskOutcome.h"
#include "testserver/ServerState.h"

namespace hometest {
namespace {

using Orvessa::GetItemNodeList;
using Orvessa::Home::LoginBonusContent;
using Orvessa::Home::LoginBonusDialog;

// The common path of the dialog's buttons. It is wrapped in std::string where it is used, since
// two C strings cannot be joined with +.
constexpr const char* kDialog = "Canvas/LoginBonusDialog/Root/Panel/";

// A returning player who has received `daysReceived` bonus days before and not yet today.
class LoginBonusTest : public HomeTest {
protected:
  void ArriveOnBonusDay(int daysReceived) {
    answerLoginBonus = true;
    LoggedInAccount();
    const std::int64_t id = account.accountId;
    m_Loopback.server.WithState([id, daysReceived](testserver::ServerState& state) {
      // The days are counted before the arrival, because the dialog is built from the home data
      // that the arrival loads. With 0 the loop does nothing and the player is on day one.
      for (int day = 0; day < daysReceived; ++day) state.home.CountLoginBonusDay(id);
      return 0;
    });
    ArriveAtHome();
    ASSERT_TRUE(RunUntil([this] { return Bonus() && Bonus()->dialog->IsOpenEnd(); }));
  }
  // The ads started as the start-up chain starts them, the network on the frame clock.
  void StartAds() {
    platform::LocalAdNetwork::Install(m_Headless.GetEngine(), m_AdNetwork);
    const auto started = testsupport::Start(m_Ads.InitializeSDK());
    // The SDK must have finished starting before the ads are initialized, so the order of these
    // two calls matters.
    ASSERT_TRUE(m_Headless.RunUntil([&] { return started->Succeeded(); }, 10));
    m_Ads.InitializeAds();
  }
  LoginBonusDialog* Bonus() { return Home() ? Home()->loginBonusDialog.Get() : nullptr; }
  LoginBonusContent& Cell(int day) {
    // Days count from 1 and the cells from 0, so day 7 is cell 6.
    return *Bonus()->loginBonusContents[static_cast<size_t>(day - 1)].Get();
  }
  // The lines a list shows, as "icon xN".
  static std::vector<std::string> Lines(const GetItemNodeList& list) {
    std::vector<std::string> lines;
    // Goes by the number of nodes shown, so nodes the list keeps but does not use stay out of the
    // lines.
    for (size_t i = 0; i < list.ShownCount(); ++i) {
      const Orvessa::GetItemNode* node = list.At(i);
      const auto& sprite = node->icon->GetSprite();
      // A missing sprite reads as "none", so the comparison fails with a readable line and not on
      // a null sprite.
      lines.push_back((sprite ? sprite->name : "none") + " " + node->volumeText->Text());
    }
    return lines;
  }
  bool ReceivedPopUpShown() {
    return RunUntil([this] { return Home()->receiveDialog->IsOpenEnd(); });
  }

  std::string Mark(int day) {
    const LoginBonusContent& cell = Cell(day);
    // Received is asked first, so a cell that showed both marks would read as "received".
    if (cell.receivedObject->IsActiveSelf()) return "received";
    if (cell.todayEffect->IsActiveSelf()) return "today";
    return "-";
  }
};

TEST_F(LoginBonusTest, TheThirdDayMarksTwoDaysReceivedAndReceivesItsBingoCoins) {
  ArriveOnBonusDay(2);
  // The index counts from 0: after two received days it is 2, which is the third day.
  EXPECT_EQ(Bonus()->loginBonusDto->bonusIndex, 2);
  const std::vector<std::string> marks = {Mark(1), Mark(2), Mark(3), Mark(4),
                                          Mark(5), Mark(6), Mark(7)};
  EXPECT_EQ(marks, (std::vector<std::string>{"received", "received", "today", "-", "-", "-", "-"}));
  // A cell lists its items first, then its bingo coins.
  EXPECT_EQ(Lines(Cell(4).itemNodes),
            (std::vector<std::string>{"icon_skill_rare_2 x2", "icon_skill_rare_4 x1"}));
  EXPECT_EQ(Lines(Cell(7).itemNodes),
            (std::vector<std::string>{"icon_skill_rare_8 x1", "icon_skill_rare_9 x1",
                                      "icon_bingocoin x100"}));

  const int before = StoredUser()->free_ticket;
  const int induction = SaveData::CoinUseInductionCount();
  ASSERT_TRUE(Tap(std::string(kDialog) + "ReceiveButton"));
  ASSERT_TRUE(ReceivedPopUpShown());
  EXPECT_EQ(Lines(Bonus()->receiveNodes), (std::vector<std::string>{"icon_bingocoin x20"}));
  // The grant is checked in the server's account and in the client's cache, since the counters are
  // filled from the latter.
  EXPECT_EQ(StoredUser()->free_ticket, before + 20);
  EXPECT_EQ(GameData::UserDto()->free_ticket, before + 20);

  ASSERT_TRUE(Tap("Canvas/LoginBonusReceivedDialog/Root/Panel/CloseButton"));
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(Bonus()->dialog->IsActive());
  EXPECT_EQ(Home()->bingoCoinVolumeText->CurrentVolume(), GameData::UserDto()->GetTotalTicket());
  // The count was read before the receive, so the saved number must have gone up by exactly one in
  // this arrival.
  EXPECT_EQ(SaveData::CoinUseInductionCount(), induction + 1);
}

TEST_F(LoginBonusTest, TheSeventhDayAfterAVideoGrantsAndShowsEverythingDoubled) {
  // The ads are started before the arrival, so that a video can be played when the dialog's ad
  // button is tapped.
  StartAds();
  ArriveOnBonusDay(6);
  EXPECT_EQ(Mark(7), "today");
  const auto before = StoredUser();
  ASSERT_TRUE(Tap(std::string(kDialog) + "AdButton"));
  ASSERT_TRUE(ReceivedPopUpShown());
  // The pop-up lists the bingo coins first, then the items.
  EXPECT_EQ(Lines(Bonus()->receiveNodes),
            (std::vector<std::string>{"icon_bingocoin x200", "icon_skill_rare_8 x2",
                                      "icon_skill_rare_9 x2"}));
  const auto after = StoredUser();
  EXPECT_EQ(after->free_ticket, before->free_ticket + 200);
  // The item positions count from 0 while the icon names count from 1, so icon 8 is position 7 and
  // icon 9 is position 8.
  EXPECT_EQ(after->GetTotalItem(7), before->GetTotalItem(7) + 2);
  EXPECT_EQ(after->GetTotalItem(8), before->GetTotalItem(8) + 2);

  // Read while the pop-up is still open, when the counter does not yet show the gain. Closing it
  // must add both items doubled: 2 + 2 = 4.
  const int items = Home()->totalItemVolumeText->CurrentVolume();
  ASSERT_TRUE(Tap("Canvas/LoginBonusReceivedDialog/Root/Panel/CloseButton"));
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_EQ(Home()->bingoCoinVolumeText->CurrentVolume(), after->GetTotalTicket());
  EXPECT_EQ(Home()->totalItemVolumeText->CurrentVolume(), items + 4);
  EXPECT_FALSE(IsOverlayShown());
}

TEST_F(LoginBonusTest, ClosingWithoutReceivingEndsTheStepAndGrantsNothing) {
  ArriveOnBonusDay(0);
  EXPECT_EQ(Mark(1), "today");
  const int before = StoredUser()->free_ticket;
  ASSERT_TRUE(Tap(std::string(kDialog) + "CloseButton"));
  // The start-up waits for the dialog, so reaching its end shows that closing without receiving
  // also lets the step finish.
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_EQ(StoredUser()->free_ticket, before);
  EXPECT_FALSE(Home()->receiveDialog->IsActive());
}

// The server checks the day the client names: a refused receive leaves the account as it was
// and offers a retry with the same ad flag.
TEST_F(LoginBonusTest, ARefusedReceiveChangesNothingAndOffersARetry) {
  ArriveOnBonusDay(3);
  const std::int64_t id = account.accountId;
  m_Loopback.server.WithState([id](testserver::ServerState& state) {
    // The client still shows the fourth day, index 3, while the server now has four days received
    // and expects the next one. The receive therefore names a day the server refuses.
    state.home.CountLoginBonusDay(id);  // the server's day moved on meanwhile
    return 0;
  });
  const auto cached = GameData::UserDto();
  const int before = StoredUser()->free_ticket;
  ASSERT_TRUE(Tap(std::string(kDialog) + "ReceiveButton"));
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  EXPECT_TRUE(m_ErrorDialog->IsRetryVisible());
  EXPECT_EQ(GameData::UserDto(), cached);
  EXPECT_EQ(StoredUser()->free_ticket, before);
  EXPECT_TRUE(Bonus()->dialog->IsActive());
  // The receive must no longer count as started, although the dialog is still open.
  EXPECT_FALSE(Bonus()->IsReceiveStarted());
  EXPECT_FALSE(IsOverlayShown());
}

TEST_F(LoginBonusTest, FewerRowsThanDaysShowTheRowsThatExist) {
  ArriveOnBonusDay(0);
  auto shortTable = std::make_shared<Orvessa::LoginBonusDto>(*Bonus()->loginBonusDto);
  // Five rows for seven cells: days 1 to 5 have a row and 6 and 7 have none. Opening again must
  // hide the two cells that the full table had filled.
  shortTable->mstBonusList->resize(5);
  Bonus()->Open(shortTable);
  EXPECT_TRUE(Cell(5).GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Cell(6).GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Cell(7).GetGameObject().IsActiveSelf());

  auto outside = std::make_shared<Orvessa::LoginBonusDto>(*shortTable);
  // With five rows the valid indexes are 0 to 4, so 5 is the first one outside. The unchanged
  // table still has index 0 and passes.
  outside->bonusIndex = 5;
  EXPECT_FALSE(LoginBonusDialog::HasTodaysRow(*outside));
  EXPECT_TRUE(LoginBonusDialog::HasTodaysRow(*shortTable));
}

}  // namespace
}  // namespace hometest
