// The built game, headless, as a player walks it with the scripts of tests/app/script/: a new
// player's first day (first-day.script), then a later day's arrival (returning-player.script):
// the day's login bonus, every present of the box, a new name and icon in the my page, and the
// language switched to English. The server's account shows each change of the account, the
// device's settings the language.

#include "tests/support/ChildProcess.h"

#include "engine/settings/SqliteSettingsStore.h"
#include "foundation/localization/Localization.h"
#include "records/account/UserDto.h"
#include "testserver/AccountSession.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class ReturningPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Server.Start();
    m_Dir = fs::temp_directory_path() / ("orvessa-returning-" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  testsupport::ProgramRun Play(const fs::path& script) {
    return testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--server", m_Server.Origin(), "--data-dir", (m_Dir / "data").string(),
         "--log-file", (m_Dir / "game.log").string(), "--script", script.string()},
        m_Dir);
  }
  Orvessa::UserDto User() {
    return m_Server.WithState([this](testserver::AccountStore& store) {
      return testserver::AccountSession(store, m_GenerateId).User();
    });
  }

  testserver::TestServer m_Server{testserver::TestServer::Options{.keptRequests = 200}};
  fs::path m_Dir;
  std::string m_GenerateId;
};

TEST_F(ReturningPlayerTest, ReceivesTheBonusAndThePresentsRenamesChangesIconAndTheServerKeepsIt) {
  const testsupport::ProgramRun newPlayer =
      Play(fs::path(ORVESSA_APP_SCRIPTS) / "first-day.script");
  ASSERT_EQ(newPlayer.status, 0) << newPlayer.standardError;
  m_GenerateId = m_Server.RequestsTo("LoadHome").at(0).fields.at(0).second;

  // The next day comes: the bonus was last received yesterday. Pieces 2 and 5 of the first stage
  // are owned, so the icon chooser offers 1_2.
  m_Server.WithState([this](testserver::AccountStore& store) {
    testserver::AccountSession account(store, m_GenerateId);
    account.User().last_login_bonus_date = account.User().last_login_bonus_date.AddDays(-1);
    account.User().current_collection = "2_5";
    account.Save();
    return 0;
  });
  const Orvessa::UserDto before = User();
  const testsupport::ProgramRun returning =
      Play(fs::path(ORVESSA_APP_SCRIPTS) / "returning-player.script");
  ASSERT_EQ(returning.status, 0) << returning.standardError;

  EXPECT_EQ(m_Server.RequestsTo("ReceiveLoginBonus").size(), 2u) << "one a day";
  EXPECT_EQ(m_Server.RequestsTo("UpdateGetPresent").size(), 3u);
  const Orvessa::UserDto after = User();
  // The second day's row gives 2 of the first item; the welcome presents 300 bingo coins, 3 of
  // the first item and 500 coins.
  EXPECT_EQ(after.GetTotalTicket(), before.GetTotalTicket() + 300);
  EXPECT_EQ(after.GetTotalItem(0), before.GetTotalItem(0) + 2 + 3);
  EXPECT_EQ(after.coin, before.coin + 500);
  EXPECT_EQ(after.name, "Mika");
  EXPECT_EQ(after.icon, "1_2");
  EXPECT_NE(before.icon, "1_2");
  EXPECT_EQ(m_Server.RequestsTo("UpdateProfile").size(), 2u) << "the name tutorial's, and this";
  const auto waiting = m_Server.WithState([this](testserver::ServerState& state) {
    const auto account = state.accounts.Find(m_GenerateId);
    const auto presents = state.inbox.Presents(account->accountId, wire::DateTime::UtcNow());
    int count = 0;
    for (const auto& present : *presents) count += present->get_flag == 0 ? 1 : 0;
    return count;
  });
  EXPECT_EQ(waiting, 0);

  // The language is the device's own setting (the script tapped the English captions after the
  // switch); the next start goes on in English.
  const auto settings = engine::SqliteSettingsStore::Open(m_Dir / "data" / "settings.db");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->GetInt(Localization::LanguageKey), Localization::English);
}

}  // namespace
