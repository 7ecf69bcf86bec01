// The present box: which presents each view lists and how, receiving them one by one and all
// of them through the local server, the badges, and a receive the server fails.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/widgets/VolumeText.h"
#include "home/presents/PresentContent.h"
#include "home/presents/PresentTab.h"
#include "tests/home/HomeFixture.h"
#include "testserver/ServerState.h"

namespace hometest {
namespace {

using Orvessa::PresentDto;
using Orvessa::PresentType;
using Orvessa::Home::PresentContent;
using Orvessa::Home::PresentTab;

// A getFlag of 1 puts the present in the history, 0 leaves it waiting. The two times differ so
// that a row's date tells which one it took: waiting rows show insert_time, history rows
// update_time.
std::shared_ptr<PresentDto> Present(std::int32_t id, PresentType type, std::int32_t volume,
                                    std::int32_t getFlag) {
  auto present = std::make_shared<PresentDto>();
  present->id = id;
  present->present_type = static_cast<std::int32_t>(type);
  present->volume = volume;
  present->description = "present " + std::to_string(id);
  present->insert_time = engine::DateTime(2026, 12, 1, 9, 5, 7);
  present->update_time = engine::DateTime(2026, 12, 2, 18, 30, 0);
  present->get_flag = getFlag;
  return present;
}

// The home screen counts the items of all kinds in one number, so the list is summed before it is
// compared with that counter.
int TotalItems(const Orvessa::UserDto& user) {
  const std::vector<std::int32_t> items = user.GetTotalItems();
  return std::accumulate(items.begin(), items.end(), 0);
}

class PresentTest : public HomeTest {
protected:
  // A returning player at home with nothing else to show, the welcome presents waiting.
  void ArriveAtHomeDone() {
    LoggedInAccount(
        [](Orvessa::UserDto& user) { user.last_login_bonus_date = engine::DateTime::UtcNow(); });
    // Without this an unread news list would open and the start-up would wait for it to be closed.
    SaveData::SetLastNewsId(NewestNews());
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
  }
  PresentTab& Tab() { return *Home()->presentTab.Get(); }
  // The badges (the my page's present tab toggle and the home screen's my page button) agree.
  bool Badge() {
    // The first badge is the reference and the others are checked against it. A mismatch fails the
    // test but does not stop it, and the first badge's state is returned either way.
    const bool shown = Tab().presentFlags.at(0)->IsActiveSelf();
    for (const auto& flag : Tab().presentFlags)
      EXPECT_EQ(flag->IsActiveSelf(), shown) << flag->Parent()->Name();
    return shown;
  }
  // The rows belong to the tab and are refilled after a receive, so callers collect them anew each
  // time instead of keeping the pointers.
  std::vector<PresentContent*> ShownRows() {
    std::vector<PresentContent*> rows;
    for (const auto& row : Tab().presentContents)
      if (row->GetGameObject().IsActiveSelf()) rows.push_back(row.Get());
    return rows;
  }
  // The shown rows as "description icon amount date receive?".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (PresentContent* row : ShownRows()) {
      const auto& sprite = row->presentImage->GetSprite();
      // "none" stands for an image without a sprite, and " receive" is added only while the row's
      // receive part is active.
      rows.push_back(row->descriptionText->Text() + " " + (sprite ? sprite->name : "none") + " " +
                     row->numText->Text() + " " + row->dateText->Text() +
                     (row->receiveObj->IsActiveSelf() ? " receive" : ""));
    }
    return rows;
  }
  bool ReceiveFirst() {
    const std::vector<PresentContent*> rows = ShownRows();
    if (rows.empty()) return false;
    // Requests add up over the test, so the count before the tap is needed to recognise the new
    // one.
    const std::size_t before = m_Loopback.server.RequestsTo("UpdateGetPresent").size();
    rows.front()->OnClickReceiveButton();
    // Both conditions are needed: the overlay may still be hidden right after the click, so its
    // state alone could end the wait before the request was sent.
    return RunUntil([&] {
      return m_Loopback.server.RequestsTo("UpdateGetPresent").size() > before && !IsOverlayShown();
    });
  }
  // The my page, then its present tab.
  void OpenBox() {
    ASSERT_TRUE(Tap("Canvas/SafeArea/MyPageButton"));
    // Leaves the my page time to open before its tab is tapped.
    m_Headless.RunFrames(60);
    ASSERT_TRUE(Tap("Canvas/MyPageDialog/Root/Panel/Tabs/PresentTabToggle"));
    m_Headless.RunFrames(10);
  }
};

TEST_F(PresentTest, EachViewListsItsPresentsInListOrder) {
  ArriveAtHomeDone();
  GameData::PresentList() =
      std::vector{Present(1, PresentType::Coin, 500, 1), Present(2, PresentType::Item5, 3, 0),
                  Present(3, PresentType::Daub, 24, 0)};
  // Set(false) fills the view of waiting presents and Set(true) the history. Presents 2 and 3 have
  // the flag 0, so they are listed here in the order of the list, and present 1 is left out.
  Tab().Set(false);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "present 2 icon_skill +3 2026/12/01 09:05:07 receive",
                        "present 3 icon_daub_alert 24h 2026/12/01 09:05:07 receive"}));
  EXPECT_FALSE(Tab().noPresentObj->IsActiveSelf());
  // Switching the toggle on refills the rows by itself, with no call to Set(). Present 1 now shows
  // its update time, 12/02 18:30, and no receive part.
  Tab().historyToggle->SetIsOn(true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"present 1 icon_coin +500 2026/12/02 18:30:00"}));
  EXPECT_FALSE(Tab().noHistoryObj->IsActiveSelf());
}

TEST_F(PresentTest, EveryKindShowsItsIconAndAmountAndAnUnknownKindShowsNeither) {
  struct Case {
    PresentType type;
    std::int32_t volume;
    const char* look;
  };
  // Counted kinds read "+50", timed kinds "12h". The last entry is a number without a known kind:
  // it has no sprite and an empty amount, hence "none " with a trailing space before the date's
  // own space.
  const Case cases[] = {
      {PresentType::Coin, 50, "icon_coin +50"},
      {PresentType::Ticket, 100, "icon_bingocoin +100"},
      {PresentType::Item1, 2, "icon_skill +2"},
      {PresentType::Item9, 1, "icon_skill +1"},
      {PresentType::Unlimited_Ticket, 12, "icon_bingocoin_unlimited 12h"},
      {PresentType::Unlimited_Item, 6, "icon_skill_unlimited 6h"},
      {PresentType::Daub, 24, "icon_daub_alert 24h"},
      {static_cast<PresentType>(14), 7, "none "},
  };
  ArriveAtHomeDone();
  for (const Case& c : cases) {
    // One row serves every case, so a row keeps nothing of the present before.
    GameData::PresentList() = std::vector{Present(1, c.type, c.volume, 0)};
    Tab().Set(false);
    // Stops the test if the row is missing, since the next line reads element 0.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], std::string("present 1 ") + c.look + " 2026/12/01 09:05:07 receive")
        << static_cast<int>(c.type);
  }
}

TEST_F(PresentTest, NothingWaitingShowsTheNoticeAndHidesTheBadge) {
  ArriveAtHomeDone();
  // The badge check means something only if there is a second badge to compare with the first.
  ASSERT_EQ(Tab().presentFlags.size(), 2u);
  EXPECT_TRUE(Badge()) << "the welcome presents wait";
  GameData::PresentList() = std::vector{Present(1, PresentType::Coin, 500, 1)};
  // The one present left is already received, so the waiting view is empty and the badges go out,
  // although the history still has an entry.
  Tab().Initialize();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Tab().noPresentObj->IsActiveSelf());
  EXPECT_FALSE(Tab().noHistoryObj->IsActiveSelf());
  EXPECT_FALSE(Badge());
  // The element type is written out because an empty list gives the compiler nothing to deduce it
  // from.
  GameData::PresentList() = std::vector<std::shared_ptr<PresentDto>>{};
  // Each notice belongs to its own view: with no presents at all, the history view shows its
  // notice and hides the other one.
  Tab().Set(true);
  EXPECT_TRUE(Tab().noHistoryObj->IsActiveSelf());
  EXPECT_FALSE(Tab().noPresentObj->IsActiveSelf());
}

TEST_F(PresentTest, ReceivingOneGrantsItFliesItInAndMovesItToTheHistory) {
  ArriveAtHomeDone();
  OpenBox();
  ASSERT_EQ(Rows().size(), 3u);
  // Fixes which present comes first, because the sums below rely on the 300 bingo coins.
  EXPECT_NE(Rows()[0].find("icon_bingocoin +300"), std::string::npos) << Rows()[0];
  const auto before = StoredUser();

  ASSERT_TRUE(ReceiveFirst());
  const auto after = StoredUser();
  EXPECT_EQ(after->GetTotalTicket(), before->GetTotalTicket() + 300);
  // The server's record and the client's copy must agree after the receive, not just one of them.
  EXPECT_EQ(GameData::UserDto()->GetTotalTicket(), after->GetTotalTicket());
  ASSERT_EQ(Rows().size(), 2u) << "the tab refilled";
  EXPECT_EQ(Rows()[0].find("icon_bingocoin"), std::string::npos);
  // Two of the three presents still wait, so the badges stay on.
  EXPECT_TRUE(Badge());
  // The counter rolls to the new total.
  ASSERT_TRUE(RunUntil([this, &after] {
    return Home()->bingoCoinVolumeText->CurrentVolume() == after->GetTotalTicket();
  }));

  // The received present has left the waiting view and is the only one in the history, without a
  // receive part.
  Tab().historyToggle->SetIsOn(true);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_NE(Rows()[0].find("icon_bingocoin +300"), std::string::npos);
  EXPECT_EQ(Rows()[0].find("receive"), std::string::npos);
}

TEST_F(PresentTest, ReceivingEveryPresentEmptiesTheBoxAndTheServerKeepsTheirSum) {
  ArriveAtHomeDone();
  OpenBox();
  // Taken before the first receive. The loop after it always takes the front row and ends because
  // each receive removes one, and a receive that fails leaves the test at once.
  const auto before = StoredUser();
  while (!ShownRows().empty()) ASSERT_TRUE(ReceiveFirst());
  EXPECT_EQ(m_Loopback.server.RequestsTo("UpdateGetPresent").size(), 3u);
  const auto after = StoredUser();
  // The three presents bring 300 bingo coins, 3 of the item at index 0 and 500 coins. Each was
  // received with a request of its own.
  EXPECT_EQ(after->GetTotalTicket(), before->GetTotalTicket() + 300);
  EXPECT_EQ(after->GetTotalItem(0), before->GetTotalItem(0) + 3);
  EXPECT_EQ(after->coin, before->coin + 500);
  EXPECT_TRUE(Tab().noPresentObj->IsActiveSelf());
  EXPECT_FALSE(Badge());
  // The counters roll on after the last answer, so the test waits until all three show the
  // server's totals.
  ASSERT_TRUE(RunUntil([this, &after] {
    return Home()->bingoCoinVolumeText->CurrentVolume() == after->GetTotalTicket() &&
           Home()->totalItemVolumeText->CurrentVolume() == TotalItems(*after) &&
           Home()->coinVolumeText->CurrentVolume() == after->coin;
  }));
  Tab().historyToggle->SetIsOn(true);
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(PresentTest, AFailedReceiveShowsTheErrorWithoutRetryAndChangesNothing) {
  ArriveAtHomeDone();
  OpenBox();
  // The client's user and list are kept from before the failure. After it both must still equal
  // these, so nothing was granted or moved ahead of the server's answer.
  const auto cached = GameData::UserDto();
  const auto list = GameData::PresentList();
  const auto before = StoredUser();
  m_Loopback.server.SetHttpError(500);
  ShownRows().front()->OnClickReceiveButton();
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  // Unlike a failed message report, a failed receive offers no retry. The row keeps its receive
  // part, so the player can tap it again.
  EXPECT_FALSE(m_ErrorDialog->IsRetryVisible());
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_EQ(GameData::UserDto(), cached);
  EXPECT_EQ(GameData::PresentList(), list);
  EXPECT_EQ(StoredUser()->GetTotalTicket(), before->GetTotalTicket());
  EXPECT_EQ(Rows().size(), 3u);
  EXPECT_TRUE(ShownRows().front()->receiveObj->IsActiveSelf());
}

}  // namespace
}  // namespace hometest
