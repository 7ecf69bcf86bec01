// The news list and the operator's message as the home start-up shows them, against the local
// server's news and the account's messages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "home/news/MessageDialog.h"
#include "home/news/NewsContent.h"
#include "home/news/NewsDialog.h"
#include "tests/home/HomeFixture.h"
#include "testserver/ServerState.h"

namespace hometest {
namespace {

using Orvessa::NewsDto;
using Orvessa::Home::MessageDialog;
using Orvessa::Home::NewsContent;
using Orvessa::Home::NewsDialog;

// The texts are built from the number, so News(7) is titled "お知らせ7" in Japanese and "News 7" in
// English. A row's text thus tells both which news it shows and in which language.
std::shared_ptr<NewsDto> News(std::int32_t number) {
  auto news = std::make_shared<NewsDto>();
  news->news_number = number;
  news->title_jp = "お知らせ" + std::to_string(number);
  news->des_jp = "本文" + std::to_string(number);
  news->title_en = "News " + std::to_string(number);
  news->des_en = "Text " + std::to_string(number);
  return news;
}

class NewsTest : public HomeTest {
protected:
  // Set in the constructor so that it already holds when the fixture's set-up and the test body
  // run.
  NewsTest() { answerNews = true; }

  // Arrives with only these news on the server and `lastRead` read on this device.
  void ArriveWithNews(const std::vector<std::int32_t>& numbers, std::int32_t lastRead) {
    // The bonus is dated now, so the start-up has no login bonus to show.
    LoggedInAccount(
        [](Orvessa::UserDto& user) { user.last_login_bonus_date = engine::DateTime::UtcNow(); });
    // The table is emptied first, so the numbers given are the only news the list can show.
    m_Loopback.server.WithState([&numbers](testserver::ServerState& state) {
      state.db.Execute("DELETE FROM news");
      for (const std::int32_t number : numbers) state.inbox.AddNews(*News(number));
      return 0;
    });
    // The read number has to be stored before the arrival, because the start-up compares the news
    // with it to decide whether the list opens at all.
    SaveData::SetLastNewsId(lastRead);
    ArriveAtHome();
  }
  NewsDialog& List() { return *Home()->newsDialog.Get(); }
  bool ListShown() {
    return RunUntil([this] { return List().dialog->IsOpenEnd(); });
  }
  // The shown rows as "title" or "title *" when marked unread.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& row : List().newsContents) {
      // Rows left over from a longer list stay in newsContents and are only switched off, so its
      // size is not the number of news shown.
      if (!row->GetGameObject().IsActiveSelf()) continue;
      rows.push_back(row->newsTitleText->Text() +
                     (row->unreadFlagObject->IsActiveSelf() ? " *" : ""));
    }
    return rows;
  }
};

// With 5 as the last read number, 6 and 7 count as new and 4 does not. The news go in as 4, 6, 7
// and come out newest first.
TEST_F(NewsTest, NewerNewsIsMarkedAndClosingTheListReadsThemAll) {
  ArriveWithNews({4, 6, 7}, 5);
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"お知らせ7 *", "お知らせ6 *", "お知らせ4"}));
  EXPECT_FALSE(List().noNewsObj->IsActiveSelf());

  // A detail shows the news's texts and reads nothing.
  ASSERT_TRUE(Tap("Canvas/NewsDialog/Root/Panel/ScrollView/Content/NewsContent/OpenButton"));
  // The path carries no row index and reaches the first row, which is news 7 here.
  ASSERT_TRUE(RunUntil([this] { return List().newsDetailDialog->IsOpenEnd(); }));
  EXPECT_EQ(List().newsTitleText->Text(), "お知らせ7");
  EXPECT_EQ(List().newsDetailText->Text(), "本文7");
  EXPECT_EQ(SaveData::LastNewsId(), 5);
  ASSERT_TRUE(Tap("Canvas/NewsDetailDialog/Root/Panel/CloseButton"));
  ASSERT_TRUE(RunUntil([this] { return !List().newsDetailDialog->IsActive(); }));

  ASSERT_TRUE(Tap("Canvas/NewsDialog/Root/Panel/CloseButton"));
  // The open list holds up the start-up, so closing it both stores 7, the newest number, and lets
  // the start-up finish.
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_EQ(SaveData::LastNewsId(), 7);
}

// The newest number equals the last read one, and an equal number is not unread.
TEST_F(NewsTest, NewsAlreadyReadOpensNoList) {
  ArriveWithNews({4, 6, 7}, 7);
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(Logged("NewsDialog.Open"));
}

// The read state is the list's newest number as it stands, so it can go down.
TEST_F(NewsTest, ClosingAShorterListKeepsItsNewestEvenWhenLower) {
  ArriveWithNews({2}, 1);
  ASSERT_TRUE(ListShown());
  // The number is set again just before closing, so the 2 read afterwards can only come from
  // Close().
  SaveData::SetLastNewsId(1);
  List().Close();
  EXPECT_EQ(SaveData::LastNewsId(), 2);
  // The list is replaced in the client's data, so the second opening shows news 1 without asking
  // the server. Closing then turns the stored 9 into 1: the number is overwritten, not raised to a
  // maximum.
  GameData::NewsList() = std::vector{News(1)};
  SaveData::SetLastNewsId(9);
  // Gives the first closing time to finish before the same dialog opens again.
  m_Headless.RunFrames(60);
  List().Open();
  List().Close();
  EXPECT_EQ(SaveData::LastNewsId(), 1);
}

TEST_F(NewsTest, AnEmptyListShowsTheNoticeAndLeavesTheReadStateAsItWas) {
  ArriveWithNews({}, 3);
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(Logged("NewsDialog.Open")) << "nothing to show at the start-up";
  // Opened by hand, since the start-up skips an empty list. Closing it has no newest number to
  // store, so the 3 stays.
  List().Open();
  ASSERT_TRUE(ListShown());
  EXPECT_TRUE(List().noNewsObj->IsActiveSelf());
  EXPECT_TRUE(Rows().empty());
  List().Close();
  EXPECT_EQ(SaveData::LastNewsId(), 3);
}

TEST_F(NewsTest, InEnglishTheRowsAndTheDetailShowTheEnglishTexts) {
  // The language is chosen before the arrival, so the rows are filled in English from the start.
  Localization::SetLanguage(Localization::English);
  ArriveWithNews({1, 2}, 0);
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"News 2 *", "News 1 *"}));
  // Row 1 is the older news because the newest comes first. The detail is opened straight from the
  // row's data instead of by a tap.
  List().OpenDetailDialog(List().newsContents[1]->newsDto);
  EXPECT_EQ(List().newsTitleText->Text(), "News 1");
  EXPECT_EQ(List().newsDetailText->Text(), "Text 1");
}

TEST_F(NewsTest, ASecondOpeningWithFewerNewsReusesTheRowsAndHidesTheRest) {
  ArriveWithNews({1, 2, 3}, 0);
  ASSERT_TRUE(ListShown());
  // The addresses of the first two rows are kept to prove later that the same objects were filled
  // again, not new ones with equal texts.
  const std::vector<NewsContent*> first = {List().newsContents[0].Get(),
                                           List().newsContents[1].Get()};
  List().Close();
  ASSERT_TRUE(RunUntilStartUpDone());
  GameData::NewsList() = std::vector{News(8), News(5)};
  List().Open();
  // Two news need two rows, yet the third stays in the vector, switched off, ready for a longer
  // list.
  ASSERT_EQ(List().newsContents.size(), 3u);
  EXPECT_EQ(List().newsContents[0].Get(), first[0]);
  EXPECT_EQ(List().newsContents[1].Get(), first[1]);
  EXPECT_FALSE(List().newsContents[2]->GetGameObject().IsActiveSelf());
  // The first closing stored 3 as read, so 8 and 5 both count as unread.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"お知らせ8 *", "お知らせ5 *"}));
}

class MessageTest : public HomeTest {
protected:
  // Arrives with one message for the account and no news unread.
  void ArriveWithMessage() {
    LoggedInAccount(
        [](Orvessa::UserDto& user) { user.last_login_bonus_date = engine::DateTime::UtcNow(); });
    const std::int64_t id = account.accountId;
    // WithState hands back what the callback returns, here the new message's id, which the
    // confirmation has to report.
    messageId = m_Loopback.server.WithState([id](testserver::ServerState& state) {
      return state.inbox.AddMessage(id, "運営からのお知らせ",
                                    "お詫びのビンゴコインをお送りしました。");
    });
    // The newest news counts as read, so no news list opens and waits for a close.
    SaveData::SetLastNewsId(NewestNews());
    ArriveAtHome();
    ASSERT_TRUE(RunUntil([this] { return Message().dialog->IsOpenEnd(); }));
  }
  MessageDialog& Message() { return *Home()->messageDialog.Get(); }
  bool IsPending() {
    const std::int64_t id = account.accountId;
    // The pointer is compared inside the callback, so only a bool leaves the server's state.
    return m_Loopback.server.WithState(
        [id](testserver::ServerState& state) { return state.inbox.PendingMessage(id) != nullptr; });
  }
  static constexpr const char* kConfirm = "Canvas/MessageDialog/Root/Panel/ConfirmButton";
  std::int32_t messageId = 0;
};

// Confirming sends a single ReceiveMessage request whose first field is the message's id. The
// server then has nothing pending for the account, and the start-up can end.
TEST_F(MessageTest, ConfirmingReportsTheMessageAndClosesTheDialog) {
  ArriveWithMessage();
  EXPECT_EQ(Message().titleText->Text(), "運営からのお知らせ");
  EXPECT_EQ(Message().messageText->Text(), "お詫びのビンゴコインをお送りしました。");
  EXPECT_FALSE(Home()->IsStartUpDone()) << "the start-up waits for the confirmation";
  ASSERT_TRUE(Tap(kConfirm));
  ASSERT_TRUE(RunUntilStartUpDone());
  const auto reports = m_Loopback.server.RequestsTo("ReceiveMessage");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].fields.at(0),
            (std::pair<std::string, std::string>{"id", std::to_string(messageId)}));
  EXPECT_FALSE(IsPending());
  EXPECT_FALSE(Message().dialog->IsActive());
  EXPECT_FALSE(IsOverlayShown());
}

TEST_F(MessageTest, AFailedReportKeepsTheDialogOpenAndOffersARetry) {
  ArriveWithMessage();
  // From here the server answers with an error, so the report fails. The message must stay pending
  // and the dialog open, while the overlay goes away.
  m_Loopback.server.SetHttpError(500);
  ASSERT_TRUE(Tap(kConfirm));
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  EXPECT_TRUE(m_ErrorDialog->IsRetryVisible());
  EXPECT_TRUE(Message().dialog->IsActive());
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_TRUE(IsPending());

  // The server has to work again before the retry, because the retry sends the report once more
  // and the start-up ends only when it succeeds.
  m_Loopback.server.SetHttpError(0);
  m_ErrorManager->OnClickRetryButton();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(IsPending());
}

}  // namespace
}  // namespace hometest
