// The whole game as one player meets it: the built program, headless, driven by the scripted
// player (`orvessa --script`) against the local game server, one program run per step of the
// player's road. After each step the server's stored account is checked against what the game
// showed (the home screen's counters, which the start-up writes to the log as it ends).
//
// The road, in order; each step is one entry of the table in the test, so that a step joins at
// its place in the player's life:
//   register, tutorial, Home, login bonus
//   the welcome presents received from the box in the my page
//   games of 1, 3 and 4 cards against rivals with skills, the last one levelling up
//   stage clear
//   a bingo-coin pack bought in the shop
//   the day's free roulette spun, its prize the server's
//   a rewarded ad watched from the ready dialog's bingo-coin button
//   transfer password, take-over on a second data folder, account deletion there

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/account/UserDto.h"
#include "records/game/GameRecords.h"
#include "records/testing/MasterData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProgramLog.h"
#include "tests/support/ScriptWalks.h"
#include "testserver/AccountSession.h"
#include "testserver/AccountStore.h"
#include "testserver/RecordText.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

namespace {

namespace fs = std::filesystem;
namespace ScriptWalks = testsupport::ScriptWalks;

constexpr const char* kReceiptKey = "e2e-receipt-key";
constexpr const char* kPassword = "road2pass";

// The player's road on one local server, with a data folder per device.
class Road {
public:
  Road() {
    ::setenv("ORVESSA_STORE_KEY", kReceiptKey, 1);
    m_Server.Start();
    m_Dir = fs::temp_directory_path() / ("orvessa-e2e-" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  ~Road() { fs::remove_all(m_Dir); }
  Road(const Road&) = delete;
  Road& operator=(const Road&) = delete;

  // One run of the program with the script on the device's data folder; the log of the run is
  // kept for Shown().
  testsupport::ProgramRun Play(const std::string& step, const std::string& script,
                               const std::string& device) {
    const fs::path file = m_Dir / (step + ".txt");
    std::ofstream(file) << script;
    m_Log = m_Dir / (step + ".log");
    return testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--seed", "11", "--server", m_Server.Origin(), "--data-dir",
         (m_Dir / device).string(), "--log-file", m_Log.string(), "--script", file.string()},
        m_Dir);
  }

  // The last home screen of the run: its "Home: start-up done" line, or "".
  std::string Shown() const { return LoggedLine("Home: start-up done"); }

  // The last line of the game's own in the run's log that holds `text`, or "".
  std::string LoggedLine(std::string_view text) const {
    return testsupport::LastGameLine(m_Log, text);
  }

  // The account the player is on now: the credential of the last login or registration.
  std::string GenerateId() {
    std::string id;
    for (const auto& request : m_Server.RequestsTo("LoadHome")) {
      for (const auto& [name, value] : request.fields) {
        if (name == "generate_id") id = value;
      }
    }
    return id;
  }

  std::optional<Orvessa::UserDto> Stored() {
    const std::string id = GenerateId();
    return m_Server.WithState([&id](testserver::AccountStore& store) {
      std::optional<Orvessa::UserDto> user;
      if (store.Find(id)) user = testserver::AccountSession(store, id).User();
      return user;
    });
  }
  void Edit(const std::function<void(Orvessa::UserDto&)>& edit) {
    const std::string id = GenerateId();
    m_Server.WithState([&](testserver::AccountStore& store) {
      testserver::AccountSession account(store, id);
      edit(account.User());
      account.Save();
      return 0;
    });
  }

  testserver::LoginState StateOf(const std::string& generateId) {
    return m_Server.WithState(
        [&generateId](testserver::AccountStore& store) { return store.StateOf(generateId); });
  }
  // The transfer ID the server issued for the current account, or "".
  std::string TransferId() {
    const std::string id = GenerateId();
    return m_Server.WithState([&id](testserver::AccountStore& store) {
      const auto account = store.Find(id);
      return account ? store.TakeoverIdOf(account->accountId).value_or("") : std::string();
    });
  }

  testserver::TestServer& Server() { return m_Server; }

private:
  testserver::TestServer m_Server{
      testserver::TestServer::Options{.keptRequests = 5000, .receiptKey = kReceiptKey}};
  fs::path m_Dir;
  fs::path m_Log;
};

// The counters the home screen showed are the stored account's.
void ExpectHomeShows(Road& road, const Orvessa::UserDto& user) {
  const std::string shown = road.Shown();
  ASSERT_FALSE(shown.empty()) << "the run never finished a home start-up";
  EXPECT_NE(shown.find("bingo coins " + std::to_string(user.GetTotalTicket()) + ","),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("coins " + std::to_string(user.coin) + ","), std::string::npos) << shown;
  EXPECT_NE(shown.find("exp " + std::to_string(user.current_exp) + ","), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("level " + std::to_string(user.level) + ","), std::string::npos) << shown;
  const auto stages = Orvessa::fixtures::Stages();
  const std::string meter =
      "Stage " + std::to_string(user.current_stage) + " " +
      std::to_string(user.GetCollectionList().size()) + "/" +
      std::to_string((*stages)[static_cast<std::size_t>(user.current_stage - 1)]->collection_num) +
      ")";
  EXPECT_NE(shown.find(meter), std::string::npos) << shown;
}

int ItemsOwned(const Orvessa::UserDto& user) {
  const std::vector<std::int32_t> items = user.GetTotalItems();
  return std::accumulate(items.begin(), items.end(), 0);
}

// The whole number after `mark` in `line`, or -1.
int NumberAfter(const std::string& line, std::string_view mark) {
  const auto at = line.find(mark);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + mark.size());
}

// A returning player from the title to a finished home start-up.
std::string ToHome() { return "wait-scene Title\ntap StartButton\nwait-log Home: start-up done\n"; }

// From Home, a game of `cards` cards through the ready dialog, played out and back home.
std::string GameOf(int cards) {
  return ToHome() + "tap PlayButton\nwait 1\ntap Card" + std::to_string(cards) +
         "\ntap スタート   # the ready dialog's play button\n"
         "wait-scene Game\nautoplay\nwait-result\nleave-result\nwait-scene Home\n"
         "collect-rewards\n"
         "wait-log Home: start-up done   # past the after-game panels and the pieces' fly-in\n";
}

struct Step {
  std::string name;
  std::function<void(Road&)> before;  // what the server holds before the run (may be empty)
  std::function<std::string(Road&)> script;
  std::string device;
  std::function<void(Road&, const Orvessa::UserDto* before)> check;
};

TEST(EndToEndTest, APlayersWholeRoadLeavesTheServersAccountAsTheScreensShowedIt) {
  Road road;
  std::size_t gamesRewarded = 0;
  std::string transferId;
  std::string phoneId;

  const auto game = [&](int cards, bool levelUp) {
    return Step{"game-" + std::to_string(cards),
                [cards, levelUp](Road& r) {
                  r.Edit([cards, levelUp](Orvessa::UserDto& user) {
                    user.free_ticket += 100 * cards;  // the cards' price on stage 1
                    user.free_item_list = {3, 3, 3, 3, 3, 3, 3, 3, 3};  // skills to use
                    if (levelUp) {  // one point short of the next level
                      const auto levels = Orvessa::fixtures::Levels();
                      user.current_exp =
                          (*levels)[static_cast<std::size_t>(user.level)]->exp_required - 1;
                    }
                  });
                },
                [cards](Road&) { return GameOf(cards); }, "phone",
                [&gamesRewarded, cards, levelUp](Road& r, const Orvessa::UserDto* was) {
                  ++gamesRewarded;
                  EXPECT_EQ(r.Server().RequestsTo("GetResultReward").size(), gamesRewarded + 1)
                      << "the tutorial and each game reported once";
                  const auto rivals = r.Server().RequestsTo("GetRival");
                  ASSERT_FALSE(rivals.empty());
                  EXPECT_EQ(rivals.back().fields.back().second, std::to_string(cards));
                  const auto user = r.Stored();
                  ASSERT_TRUE(user);
                  EXPECT_EQ(user->total_card, was->total_card + cards);
                  // The skills the game reported used (the server takes one item for each;
                  // level-ups
                  // may give some back).
                  const auto report = testserver::Decode<Orvessa::GameDataMpo>(
                      r.Server().RequestsTo("GetResultReward").back().body);
                  ASSERT_TRUE(report && report->used_items);
                  const int used =
                      std::accumulate(report->used_items->begin(), report->used_items->end(), 0);
                  if (user->level == was->level) {
                    EXPECT_EQ(ItemsOwned(*user), 27 - used);
                  }
                  if (cards > 1) {
                    EXPECT_GT(used, 0) << "skills were used";
                  }
                  EXPECT_GT(user->current_exp, was->current_exp);
                  if (levelUp) {
                    EXPECT_GT(user->level, was->level);
                  }
                  ExpectHomeShows(r, *user);
                }};
  };

  const std::vector<Step> steps = {
      {"register-tutorial-login-bonus",
       {},
       [](Road&) {
         return std::string(ScriptWalks::kNewPlayerThroughTheTutorial) +
                std::string(ScriptWalks::kReceiveTheFirstLoginBonus);
       },
       "phone",
       [](Road& r, const Orvessa::UserDto*) {
         EXPECT_EQ(r.Server().RequestsTo("UserRegister").size(), 1u);
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         EXPECT_EQ(r.Server().RequestsTo("StartTutorialGame").size(), 1u);
         EXPECT_EQ(r.Server().RequestsTo("GetResultReward").size(), 1u);
         EXPECT_EQ(r.Server().RequestsTo("ReceiveLoginBonus").size(), 1u);
         EXPECT_NE(user->last_login_bonus_date, engine::DateTime::MinValue);
         EXPECT_EQ(user->GetCollectionList(), std::vector<std::int32_t>{1})
             << "the tutorial's piece is the account's";
         ExpectHomeShows(r, *user);
       }},
      {"presents",
       {},
       [](Road&) {
         std::string script = ToHome() + "tap MyPageButton\nwait 1\ntap PresentTabToggle\nwait 1\n";
         for (int i = 0; i < 3; ++i)
           script +=
               "tap ReceiveButton   # the welcome presents\nwait-log PresentContent: present\n";
         return script + "wait 1\ntap CloseButton   # the my page\nwait 1\n";
       },
       "phone",
       [](Road& r, const Orvessa::UserDto* was) {
         EXPECT_EQ(r.Server().RequestsTo("UpdateGetPresent").size(), 3u);
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         // 300 bingo coins, 3 of the first item and 500 coins.
         EXPECT_EQ(user->GetTotalTicket(), was->GetTotalTicket() + 300);
         EXPECT_EQ(user->GetTotalItem(0), was->GetTotalItem(0) + 3);
         EXPECT_EQ(user->coin, was->coin + 500);
         ExpectHomeShows(r, *was);  // the home screen before the box was opened
       }},
      game(1, false),
      game(3, false),
      game(4, true),
      {"stage-clear",
       [](Road& r) {
         const int pieces = (*Orvessa::fixtures::Stages())[0]->collection_num;
         r.Edit([pieces](Orvessa::UserDto& user) {
           std::string all;
           for (int i = 1; i <= pieces; ++i) all += (i > 1 ? "_" : "") + std::to_string(i);
           user.current_stage = 1;
           user.current_collection = all;
         });
       },
       [](Road&) {
         return "wait-scene Title\ntap StartButton\ntap NextButton   # the stage clear's\n"
                "wait-log Home: start-up done\n";
       },
       "phone",
       [](Road& r, const Orvessa::UserDto*) {
         EXPECT_EQ(r.Server().RequestsTo("CompleteCollection").size(), 1u);
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         EXPECT_EQ(user->current_stage, 2);
         ExpectHomeShows(r, *user);
       }},
      {"shop-bingo-coin-pack",
       {},
       [](Road&) {
         return ToHome() +
                "tap ShopButton\nwait 1\ntap BingoCoinTab   # past the bundles on sale\nwait 1\n"
                "tap BuyProduct2   # 550 bingo coins and 50 more\n"
                "wait-log Orvessa/GetUserData   # the account reloaded after the purchase\n"
                "wait 1\ntap CloseButton   # the purchase's success list\nwait 1\n";
       },
       "phone",
       [](Road& r, const Orvessa::UserDto* was) {
         EXPECT_EQ(r.Server().RequestsTo("ApplyPurchaseProduct").size(), 1u)
             << "one purchase, applied once";
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         EXPECT_EQ(user->GetTotalTicket(), was->GetTotalTicket() + 600);
         EXPECT_EQ(user->coin, was->coin);
         ExpectHomeShows(r, *was);  // the home screen before the purchase
       }},
      {"roulette-free-spin",
       {},
       [](Road&) {
         return ToHome() +
                "tap RouletteIcon\nwait-log RouletteDialog.Open: the free wheel\nwait 1\n"
                "tap FreeSpinButton\nwait-log RouletteDialog: the wheel stopped on prize\n"
                "wait 3\ntap CloseButton   # the prize pop-up\n"
                "wait 3\ntap CloseButton   # the roulette, now on its paid wheel\nwait 1\n";
       },
       "phone",
       [](Road& r, const Orvessa::UserDto* was) {
         EXPECT_EQ(r.Server().RequestsTo("PlayRoulette").size(), 1u)
             << "one spin, the day's free one";
         const int served = NumberAfter(r.LoggedLine("PlayRoulette"), "\"get_item\":{\"id\":");
         EXPECT_EQ(NumberAfter(r.LoggedLine("the wheel stopped on prize"), "stopped on prize"),
                   served);
         const auto prizes = Orvessa::fixtures::RoulettePrizes();
         const auto prize = std::find_if(prizes->begin(), prizes->end(),
                                         [served](const auto& row) { return row->id == served; });
         ASSERT_NE(prize, prizes->end()) << "a prize of the wheel: " << served;
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         EXPECT_EQ(user->free_roulette_play, was->free_roulette_play + 1);
         // The prize is one kind of bingo coins, coins or an item; it lands on the account once.
         const auto worth = [](const Orvessa::UserDto& u) {
           return u.GetTotalTicket() + u.coin + ItemsOwned(u);
         };
         EXPECT_EQ(worth(*user), worth(*was) + (*prize)->volume);
       }},
      {"rewarded-ad",
       {},
       [](Road&) {
         return ToHome() +
                "tap PlayButton\nwait 1\ntap BingoCoinAdButton   # the ready dialog's\n"
                "tap WatchButton\nwait 12   # the video plays to its end\n"
                "tap CloseButton   # the ad's\n"
                "wait-log UserAssetsEffect.PlayBingoCoinGetEffect(10)\n";
       },
       "phone",
       [](Road& r, const Orvessa::UserDto* was) {
         EXPECT_EQ(r.Server().RequestsTo("GetBingoCoinByAdReward").size(), 1u)
             << "one watched video, one grant";
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         EXPECT_EQ(user->free_ticket, was->free_ticket + 10);
         EXPECT_EQ(user->GetTotalTicket(), was->GetTotalTicket() + 10);
         EXPECT_EQ(user->coin, was->coin);
         ExpectHomeShows(r, *was);  // the home screen before the video
       }},
      {"transfer-password",
       {},
       [](Road&) {
         return std::string(
                    "wait-scene Title\ntap MenuButton\ntap TransferSettingButton\n"
                    "tap ConfigureButton\ntap PasswordInputField\ntype ") +
                kPassword + "\ntap OkButton\ntap CloseButton   # the success dialog's\n";
       },
       "phone",
       [&transferId](Road& r, const Orvessa::UserDto*) {
         EXPECT_EQ(r.Server().RequestsTo("RegisterTakeOver").size(), 1u);
         transferId = r.TransferId();
         EXPECT_FALSE(transferId.empty());
       }},
      {"take-over",
       {},
       [&transferId](Road&) {
         return "wait-scene Title\ntap MenuButton\ntap TakeOverButton\n"
                "tap TransferIdInputField\ntype " +
                transferId + "\ntap PasswordInputField\ntype " + kPassword +
                "\ntap ExecuteButton\ntap TitleButton   # the success dialog's: on the title, "
                "\"close\"\n"
                "wait 1\ntap CloseButton   # the menu's\nwait 1\n"
                "tap StartButton\ntap AcceptButton   # a new device accepts the terms\n"
                "wait-log NewsDialog.Open   # and has read no news\nwait 1\ntap CloseButton\n"
                "wait-log Home: start-up done\n";
       },
       "tablet",
       [&phoneId](Road& r, const Orvessa::UserDto* was) {
         EXPECT_EQ(r.Server().RequestsTo("GetTakeOver").size(), 1u);
         EXPECT_NE(r.GenerateId(), phoneId) << "the account moved under a new credential";
         EXPECT_EQ(r.StateOf(phoneId), testserver::LoginState::Moved);
         const auto user = r.Stored();
         ASSERT_TRUE(user);
         EXPECT_EQ(user->public_id, was->public_id);
         EXPECT_EQ(user->current_stage, was->current_stage);
         EXPECT_EQ(user->level, was->level);
         ExpectHomeShows(r, *user);
       }},
      {"deletion",
       {},
       [](Road&) {
         return "wait-scene Title\ntap MenuButton\ntap DeleteAccountButton\ntap DeleteButton\n"
                "tap QuitButton   # the app quits\n";
       },
       "tablet",
       [](Road& r, const Orvessa::UserDto*) {
         EXPECT_EQ(r.Server().RequestsTo("DeleteAccount").size(), 1u);
         EXPECT_NE(r.StateOf(r.GenerateId()), testserver::LoginState::Active);
       }},
  };

  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.device == "phone") phoneId = road.GenerateId();
    if (step.before) step.before(road);
    const std::optional<Orvessa::UserDto> edited = road.Stored();
    const testsupport::ProgramRun run = road.Play(step.name, step.script(road), step.device);
    ASSERT_EQ(run.status, 0) << run.standardError;
    step.check(road, edited ? &*edited : nullptr);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
