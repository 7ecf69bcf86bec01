// The built game played by a script (--script), headless, against the local server: a new
// player and then a returning one on the same data folder, and the exit statuses of a bad
// script and of a step that cannot be done. Controls are tapped by their object names, which
// stay when the game's language or texts change.

#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramLog.h"
#include "tests/support/ScriptWalks.h"

#include "records/account/UserDto.h"
#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class ScriptProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The receipt key the game's stand-in store shares with the server, as scripts/play sets it.
    ::setenv("ORVESSA_STORE_KEY", kReceiptKey, 1);
    m_Server.Start();
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Dir = fs::temp_directory_path() / ("orvessa-script-" + std::to_string(getpid()) + "-" + test);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // Writes the script and plays it with the program on the data folder `data` (below the
  // test's own folder).
  testsupport::ProgramRun Play(const std::string& script, const std::string& data = "data") {
    const fs::path file = m_Dir / "walk.txt";
    std::ofstream(file) << script;
    return testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--server", m_Server.Origin(), "--data-dir", (m_Dir / data).string(),
         "--script", file.string()},
        m_Dir);
  }

  static constexpr const char* kReceiptKey = "script-test-receipt-key";
  testserver::TestServer m_Server{
      testserver::TestServer::Options{.keptRequests = 100, .receiptKey = kReceiptKey}};
  fs::path m_Dir;
};

TEST_F(ScriptProgramTest, ANewPlayerAcceptsTheTermsIntoTheTutorialThenComesBackHome) {
  const testsupport::ProgramRun first = Play(
      "# a new player: the terms, then the tutorial's game\n"
      "wait-scene Title\n"
      "tap StartButton\n"
      "tap AcceptButton\n"
      "wait-scene Game\n");
  EXPECT_EQ(first.status, 0) << first.standardError;
  EXPECT_EQ(first.standardError, "");
  EXPECT_EQ(m_Server.RequestsTo("UserRegister").size(), 1u);

  const testsupport::ProgramRun again = Play(
      "wait-scene Title\n"
      "tap StartButton   # no terms this time: straight to the login\n"
      "wait-scene Home\n");
  EXPECT_EQ(again.status, 0) << again.standardError;
  EXPECT_EQ(again.standardError, "");
  EXPECT_EQ(m_Server.RequestsTo("UserRegister").size(), 1u);
  EXPECT_EQ(m_Server.RequestsTo("UserLogin").size(), 1u);
}

TEST_F(ScriptProgramTest, AnUnknownStepExitsTwoNamingItsLineBeforeTheGameStarts) {
  const testsupport::ProgramRun run = Play("wait-scene Title\n\n# then\nfly away\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.standardError.find("walk.txt line 4: unknown step \"fly\""), std::string::npos)
      << run.standardError;
  EXPECT_TRUE(m_Server.Requests().empty()) << "the game did not start";
  EXPECT_FALSE(fs::exists(m_Dir / "data")) << "nothing was stored";
}

TEST_F(ScriptProgramTest, AStepThatCannotBeDoneExitsThreeWithOneLineNamingItAndWhatWasTappable) {
  const testsupport::ProgramRun run = Play("wait-scene Title\ntap StartButton\ntap NoSuchButton\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
      << run.standardError;
  EXPECT_NE(
      run.standardError.find("walk.txt line 3 (tap NoSuchButton): no active, interactable control"),
      std::string::npos)
      << run.standardError;
  // The terms dialog's accept button, not the start button under the dialog's backdrop.
  EXPECT_NE(run.standardError.find("(AcceptButton)"), std::string::npos) << run.standardError;
  EXPECT_EQ(run.standardError.find("(StartButton)"), std::string::npos) << run.standardError;
}

TEST_F(ScriptProgramTest, AnUnreadableScriptExitsTwo) {
  const testsupport::ProgramRun run = testsupport::RunProgramForError(
      ORVESSA_PROGRAM, {"--headless", "--script", (m_Dir / "missing.txt").string()}, m_Dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.standardError.find("cannot read the script"), std::string::npos)
      << run.standardError;
}

}  // namespace

namespace {

namespace ScriptWalks = testsupport::ScriptWalks;

using testsupport::LastGameLine;

TEST_F(ScriptProgramTest,
       ANewPlayerPlaysTheTutorialComesHomeAndPlaysATwoCardGameFromTheReadyDialog) {
  const fs::path script = m_Dir / "walk.txt";
  const fs::path log = m_Dir / "game.log";
  const auto run = [&](const std::string& text) {
    std::ofstream(script) << text;
    return testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--server", m_Server.Origin(), "--data-dir", (m_Dir / "data").string(),
         "--log-file", log.string(), "--script", script.string()},
        m_Dir);
  };
  const testsupport::ProgramRun tutorial =
      run(std::string(ScriptWalks::kNewPlayerThroughTheTutorial) +
          std::string(ScriptWalks::kReceiveTheFirstLoginBonus));
  ASSERT_EQ(tutorial.status, 0) << tutorial.standardError;

  // Bingo coins for two cards of the first stage.
  const std::string generateId = m_Server.RequestsTo("LoadHome").at(0).fields.at(0).second;
  m_Server.WithState([&generateId](testserver::AccountStore& store) {
    testserver::AccountSession account(store, generateId);
    account.User().free_ticket += 1000;
    account.Save();
    return 0;
  });
  const testsupport::ProgramRun game =
      run("wait-scene Title\n"
          "tap StartButton\n"
          "wait-log Home: start-up done\n"
          "tap PlayButton\n"
          "wait 1\n"
          "tap Card2\n"
          "tap スタート   # the ready dialog's play button, by its label\n"
          "wait-scene Game\n"
          "autoplay\n"
          "wait-result\n"
          "leave-result\n"
          "wait-scene Home\n"
          "collect-rewards\n"
          "wait-log Home: start-up done   # past the panels and the won pieces' fly-in\n");
  EXPECT_EQ(game.status, 0) << game.standardError;
  const auto rivals = m_Server.RequestsTo("GetRival");
  ASSERT_EQ(rivals.size(), 1u);
  EXPECT_EQ(rivals[0].fields.back(), (std::pair<std::string, std::string>{"card_num", "2"}));
  EXPECT_EQ(m_Server.RequestsTo("LoadHome").size(), 3u);

  // Back at home, the start-up shows the account as the server keeps it after the game.
  const auto user = m_Server.WithState([&generateId](testserver::AccountStore& store) {
    testserver::AccountSession account(store, generateId);
    return account.User();
  });
  const std::string done = LastGameLine(log, "Home: start-up done");
  EXPECT_NE(done.find("bingo coins " + std::to_string(user.GetTotalTicket()) + ","),
            std::string::npos)
      << done;
  EXPECT_NE(done.find("exp " + std::to_string(user.current_exp) + ","), std::string::npos) << done;
  EXPECT_GT(user.current_exp, 0) << "the games gave experience";
}

// A returning player renames itself and takes another icon in the my page, then switches the
// game to English in the settings: the screen's captions follow at once (the script taps the
// settings' close and the home menu by their English labels), and the server keeps the profile.
TEST_F(ScriptProgramTest, AReturningPlayerRenamesItselfChangesItsIconAndSwitchesToEnglish) {
  const testsupport::ProgramRun tutorial =
      Play(std::string(ScriptWalks::kNewPlayerThroughTheTutorial) +
           std::string(ScriptWalks::kReceiveTheFirstLoginBonus));
  ASSERT_EQ(tutorial.status, 0) << tutorial.standardError;
  const std::string generateId = m_Server.RequestsTo("LoadHome").at(0).fields.at(0).second;
  const auto account = [this, &generateId] {
    return m_Server.WithState([&generateId](testserver::AccountStore& store) {
      return testserver::AccountSession(store, generateId).User();
    });
  };
  // Pieces 2 and 5 of the first stage collected; the icon is still the one of registration.
  m_Server.WithState([&generateId](testserver::AccountStore& store) {
    testserver::AccountSession session(store, generateId);
    session.User().current_collection = "2_5";
    session.Save();
    return 0;
  });
  ASSERT_NE(account().icon, "1_2");

  const testsupport::ProgramRun returning = Play(
      "wait-scene Title\n"
      "tap StartButton\n"
      "wait-log Home: start-up done\n"
      "tap MyPageButton\n"
      "wait 1\n"
      "tap NameEditButton\n"
      "type Mika              # in place of the whole name, selected by the edit button\n"
      "tap ChangeIconButton   # the tap also ends the name's entry\n"
      "wait 1\n"
      "tap UserIconToggle     # the first owned piece: 1_2\n"
      "tap CloseButton        # the chooser\n"
      "wait 1\n"
      "tap CloseButton        # the my page, which sends the changes\n"
      "wait-log /UpdateProfile\n"
      "wait 1\n"
      "tap MenuButton\n"
      "wait 1\n"
      "tap SettingButton\n"
      "wait 1\n"
      "tap LanguageChangeButton\n"
      "tap Close              # the settings\n"
      "wait 1\n"
      "tap Close              # the menu\n"
      "wait 1\n"
      "tap Menu               # the home screen's menu button\n"
      "wait 1\n");
  EXPECT_EQ(returning.status, 0) << returning.standardError;
  const Orvessa::UserDto user = account();
  EXPECT_EQ(user.name, "Mika");
  EXPECT_EQ(user.icon, "1_2");
  EXPECT_EQ(m_Server.RequestsTo("UpdateProfile").size(), 2u);  // the name tutorial's, and this
}

}  // namespace

namespace {

// The first number after `marker` on the line, or -1.
int NumberAfter(const std::string& line, const std::string& marker) {
  const std::size_t at = line.find(marker);
  if (at == std::string::npos) return -1;
  std::size_t pos = at + marker.size();
  while (pos < line.size() && !std::isdigit(static_cast<unsigned char>(line[pos]))) ++pos;
  int value = 0;
  bool any = false;
  for (; pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])); ++pos) {
    value = value * 10 + (line[pos] - '0');
    any = true;
  }
  return any ? value : -1;
}

TEST_F(ScriptProgramTest, ANewPlayerSpinsTheFreeRouletteOnceAndTheWheelShowsTheServersPrize) {
  const fs::path log = m_Dir / "game.log";
  const fs::path script = m_Dir / "walk.txt";
  std::ofstream(script) << std::string(testsupport::ScriptWalks::kNewPlayerThroughTheTutorial) +
                               "wait-log LoginBonusDialog.Open\n"
                               "wait 1\n"
                               "tap ReceiveButton\n"
                               "wait 1\n"
                               "tap CloseButton\n"
                               "wait-log RouletteDialog.Open: the free wheel\n"
                               "wait 1\n"
                               "tap FreeSpinButton\n"
                               "wait-log RouletteDialog: the wheel stopped on prize\n"
                               "wait 3\n"
                               "tap CloseButton   # the prize pop-up\n"
                               "wait 3\n"
                               "tap CloseButton   # the roulette, now on its paid wheel\n"
                               "wait-log NewsDialog.Open\n"
                               "wait 1\n"
                               "tap CloseButton   # the news\n"
                               "tap OkButton   # the name tutorial's editor\n"
                               "wait-log Home: start-up done\n";
  const testsupport::ProgramRun run = testsupport::RunProgramForError(
      ORVESSA_PROGRAM,
      {"--headless", "--server", m_Server.Origin(), "--data-dir", (m_Dir / "data").string(),
       "--log-file", log.string(), "--script", script.string()},
      m_Dir);
  ASSERT_EQ(run.status, 0) << run.standardError;

  // One spin reached the server, and the wheel stopped on the prize its reply named.
  ASSERT_EQ(m_Server.RequestsTo("PlayRoulette").size(), 1u);
  const std::string reply = LastGameLine(log, "PlayRoulette");
  const int served = NumberAfter(reply, "\"get_item\":{\"id\":");
  ASSERT_GT(served, 0) << reply;
  EXPECT_EQ(NumberAfter(LastGameLine(log, "the wheel stopped on prize"), "stopped on prize"),
            served);

  // The server counted the day's free spin; a second one the same day is refused.
  const std::string generateId = m_Server.RequestsTo("PlayRoulette").at(0).fields.at(0).second;
  const auto user = m_Server.WithState([&generateId](testserver::AccountStore& store) {
    return testserver::AccountSession(store, generateId).User();
  });
  EXPECT_EQ(user.free_roulette_play, 1);
  httplib::Client client("127.0.0.1", m_Server.Port());
  const auto again =
      client.Post("/Android/Orvessa/PlayRoulette", httplib::Params{{"generate_id", generateId}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 409);
}

// The number after "bingo coins " in a "Home: start-up done" line.
std::int32_t BingoCoinsOf(const std::string& doneLine) {
  const std::string mark = "bingo coins ";
  const auto at = doneLine.find(mark);
  return at == std::string::npos ? -1 : std::stoi(doneLine.substr(at + mark.size()));
}

TEST_F(ScriptProgramTest,
       APlayerBuysABingoCoinPackOnceAndAPackPaidLaterIsGrantedOnceAfterARestart) {
  const fs::path script = m_Dir / "walk.txt";
  const fs::path log = m_Dir / "game.log";
  const fs::path storeFile = m_Dir / "data" / "store.json";
  const auto run = [&](const std::string& text, std::vector<std::string> extra = {}) {
    std::ofstream(script) << text;
    std::vector<std::string> args = {
        "--headless", "--server",   m_Server.Origin(), "--data-dir",   (m_Dir / "data").string(),
        "--log-file", log.string(), "--script",        script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return testsupport::RunProgramForError(ORVESSA_PROGRAM, args, m_Dir);
  };
  const auto serverTickets = [this] {
    const std::string generateId = m_Server.RequestsTo("LoadHome").at(0).fields.at(0).second;
    return m_Server.WithState([&generateId](testserver::AccountStore& store) {
      testserver::AccountSession account(store, generateId);
      return account.User().GetTotalTicket();
    });
  };
  // Purchases the stand-in store keeps unconfirmed, by its file (one transaction id each).
  const auto unconfirmed = [&storeFile] {
    std::ifstream in(storeFile);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (auto at = text.find("\"transactionId\""); at != std::string::npos;
         at = text.find("\"transactionId\"", at + 1))
      ++count;
    return count;
  };

  // A new player's first visit to the shop: 100 bingo coins for the first pack, answered
  // complete by the store.
  const testsupport::ProgramRun bought =
      run(std::string(testsupport::ScriptWalks::kNewPlayerThroughTheTutorial) +
          std::string(testsupport::ScriptWalks::kReceiveTheFirstLoginBonus) +
          "tap ShopButton\n"
          "wait 1\n"
          "tap BingoCoinTab   # the packs, past the bundles on sale\n"
          "wait 1\n"
          "tap BuyProduct1\n"
          "wait-log OnPurchaseSuccess, Product:com.quenvale.orvessa.bingocoin_1, "
          "IsProcessPurchaseResult:True\n"
          "wait 1\n"
          "tap CloseButton   # the success list\n"
          "wait 1\n");
  ASSERT_EQ(bought.status, 0) << bought.standardError;
  const std::int32_t atHome = BingoCoinsOf(LastGameLine(log, "Home: start-up done"));
  ASSERT_GT(atHome, 0);
  EXPECT_EQ(serverTickets(), atHome + 100);
  EXPECT_EQ(m_Server.RequestsTo("ApplyPurchaseProduct").size(), 1u);
  EXPECT_EQ(m_Server.RequestsTo("ApplyPurchaseProduct").at(0).fields.back().second, "1");
  EXPECT_EQ(unconfirmed(), 0) << "confirmed to the store";

  // The second pack is paid later: the store keeps it and the game quits without it.
  const testsupport::ProgramRun later =
      run("wait-scene Title\n"
          "tap StartButton\n"
          "wait-log Home: start-up done\n"
          "tap ShopButton\n"
          "wait 1\n"
          "tap BingoCoinTab   # the packs, past the bundles on sale\n"
          "wait 1\n"
          "tap BuyProduct2\n"
          "wait-log purchase of com.quenvale.orvessa.bingocoin_2 pending\n",
          {"--store-sheet", "paid-later"});
  ASSERT_EQ(later.status, 0) << later.standardError;
  EXPECT_EQ(m_Server.RequestsTo("ApplyPurchaseProduct").size(), 1u);
  EXPECT_EQ(serverTickets(), atHome + 100);
  EXPECT_EQ(unconfirmed(), 1);

  // The next start delivers it at the store's set-up, and the server grants it once.
  const testsupport::ProgramRun restarted =
      run("wait-scene Title\n"
          "tap StartButton\n"
          "wait-log OnPurchaseSuccess, Product:com.quenvale.orvessa.bingocoin_2, "
          "IsProcessPurchaseResult:True\n");
  ASSERT_EQ(restarted.status, 0) << restarted.standardError;
  const auto applies = m_Server.RequestsTo("ApplyPurchaseProduct");
  ASSERT_EQ(applies.size(), 2u);
  EXPECT_EQ(applies[1].fields.back().second, "0") << "no button was tapped in this run";
  EXPECT_EQ(serverTickets(), atHome + 100 + 600);
  EXPECT_EQ(unconfirmed(), 0);

  // Once more: nothing is left to deliver.
  const testsupport::ProgramRun again =
      run("wait-scene Title\n"
          "tap StartButton\n"
          "wait-log Home: start-up done\n");
  ASSERT_EQ(again.status, 0) << again.standardError;
  EXPECT_EQ(m_Server.RequestsTo("ApplyPurchaseProduct").size(), 2u);
  EXPECT_EQ(serverTickets(), atHome + 100 + 600);
}

}  // namespace
