// Every server fault on every endpoint the game calls, one table of cases: the server down, a
// time-out, HTTP 500, a truncated body, garbage and maintenance, each switched on for one
// endpoint only. For each: the dialog the call site shows (the communication-failure dialog
// with or without its retry, the maintenance dialog, or none where the call site handles the
// failure itself), nothing changed on the server by a call that failed before it was served,
// and a retry that works once the server is well again and leaves the account as one clean call
// leaves it. A truncated body is a reply lost after the server committed: the change must be
// whole, and where the endpoint can tell a retry from a new request, the retry grants nothing
// more.
//
// Each case plays two accounts set up alike: the twin takes one clean call, the player meets
// the fault and retries; their stored accounts must then agree.

#include "ServerTestFixture.h"

#include "foundation/data/SaveData.h"
#include "platform/store/StoreReceipt.h"
#include "records/item/ItemConfig.h"
#include "server/ServerCall.h"
#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"
#include "testserver/ServerState.h"

namespace servertest {
namespace {

using Orvessa::OrvessaController;
using Orvessa::RetryAction;
using Orvessa::ServerCall;

// What the call site opens when the call fails (other than maintenance).
enum class Site {
  Retry,    // the communication-failure dialog with a retry of the whole operation
  NoRetry,  // the communication-failure dialog without a retry
  Own,      // its own handling: no communication-failure dialog
};

enum class Fault { ServerDown, TimeOut, Http500, TruncatedBody, Garbage, Maintenance };

constexpr Fault kFaults[] = {Fault::ServerDown,    Fault::TimeOut, Fault::Http500,
                             Fault::TruncatedBody, Fault::Garbage, Fault::Maintenance};

const char* NameOf(Fault fault) {
  switch (fault) {
    case Fault::ServerDown:
      return "ServerDown";
    case Fault::TimeOut:
      return "TimeOut";
    case Fault::Http500:
      return "Http500";
    case Fault::TruncatedBody:
      return "TruncatedBody";
    case Fault::Garbage:
      return "Garbage";
    case Fault::Maintenance:
      return "Maintenance";
  }
  return "";
}

// One player's account on the server, ready for any endpoint: coins and bingo coins to spend, a
// transfer ID with a known password and a started game to report.
struct Player {
  std::int64_t accountId = 0;
  std::string generateId;
  std::string takeoverId;
  std::int32_t historyId = 0;
  std::int32_t messageId = 0;  // a message and a present of the player's own
  std::int32_t presentId = 0;
};

constexpr const char* kPassword = "old-password";
constexpr std::int32_t kCards = 2;

// The report of the player's started game; a retried report says so, as the game's does.
Orvessa::GameDataMpo Report(const Player& p, int attempt) {
  Orvessa::GameDataMpo report;
  report.generate_id = p.generateId;
  report.history_id = p.historyId;
  report.card_count = kCards;
  report.used_items = Orvessa::ItemConfig::ZeroPerItem();
  report.retry = attempt > 1 ? 1 : 0;
  report.cardDtos.emplace();
  for (int slot = 0; slot < 4; ++slot) {
    auto card = std::make_shared<Orvessa::CardDto>();
    card->marks.emplace();
    if (slot < kCards) {
      for (int m = 0; m < 6; ++m) card->marks->push_back(std::make_shared<Orvessa::BingoMarkDto>());
    }
    if (slot == 0) {
      card->bingo = 1;
      card->place = 1;
    }
    report.cardDtos->push_back(std::move(card));
  }
  return report;
}

// A receipt the store would sign for this player's spin, one purchase per player.
std::string SpinReceipt(const Player& p) {
  return platform::StoreReceipt::Sign(
      {"LOCAL." + std::to_string(p.accountId), "com.quenvale.orvessa.spin",
       platform::ObfuscatedAccountId(p.generateId), 1},
      testsupport::kTestReceiptKey);
}

// What the home screen's debug panel sends for a debug account: another stage.
Orvessa::UserDataMpo DebugData(const Player& p) {
  Orvessa::UserDataMpo data;
  data.userdata = std::make_shared<Orvessa::UserDto>();
  data.userdata->generate_id = p.generateId;
  data.userdata->current_stage = 2;
  data.userdata->current_collection = "1";
  return data;
}

template <class T>
engine::Task<> Drop(engine::Task<wire::Ptr<T>> task) {
  co_await std::move(task);
}

struct Road {
  const char* endpoint;
  Site site;
  bool isTested = true;  // the maintenance test runs on the reply
  int timeout = 30;
  // A repeat after a lost reply is answered as the first was and changes nothing more (the
  // server can tell it from a new request). Where it cannot (a second ad watched, a second
  // exchange), a retry is a new request and grants again.
  bool isRepeatSafe = true;
  bool readsReply = true;  // false: the reply is not read, so no body can fail it
  // The call as the call site makes it; `attempt` counts from 1.
  std::function<engine::Task<>(const Player&, int attempt)> call;
};

std::vector<Road> Roads() {
  using C = OrvessaController;
  return {
      {"InsertInstallReferrerHistory", Site::Own, false, 30, false, false,
       [](const Player& p, int) {
         const engine::DateTime at(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
         return C::InsertInstallReferrerHistory(p.generateId, "utm_source=x", at, at);
       }},
      {"GetGeneralList", Site::Own, false, 5, true, true,
       [](const Player&, int) { return Drop(C::GetGeneralList(1)); }},
      {"UserRegister", Site::Retry, true, 30, false, true,
       [](const Player&, int) {
         return Drop(C::UserRegister("USER100001", "Japanese", "1.0.0", "Pixel 8"));
       }},
      {"UserLogin", Site::Retry, true, 30, false, true,
       [](const Player& p, int) { return Drop(C::UserLogin(p.generateId, "1.0.0")); }},
      {"GetUserData", Site::Own, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::GetUserData(p.generateId)); }},
      {"GetBingoCoinByAdReward", Site::Retry, true, 30, false, true,
       [](const Player& p, int) { return Drop(C::GetBingoCoinByAdReward(p.generateId, 10)); }},
      {"DebugUpdateUserData", Site::Own, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::DebugUpdateUserData(DebugData(p))); }},
      {"TutorialStatus", Site::Own, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::TutorialStatus(p.generateId, 3)); }},
      // The account's own icon: the server takes a new one only when it is an owned piece.
      {"UpdateProfile", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::UpdateProfile(p.generateId, "NEWNAME", "1_3")); }},
      {"LoadHome", Site::NoRetry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::LoadHome(p.generateId)); }},
      {"CompleteCollection", Site::NoRetry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::CompleteCollection(p.generateId)); }},
      {"ReceiveLoginBonus", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::ReceiveLoginBonus(p.generateId, 0, false)); }},
      {"ReceiveMessage", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return C::ReceiveMessage(p.messageId, p.generateId); }},
      {"UpdateGetPresent", Site::NoRetry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::UpdateGetPresent(p.generateId, p.presentId)); }},
      {"GetRival", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::GetRival(p.generateId, kCards)); }},
      {"StartGame", Site::NoRetry, true, 30, false, true,
       [](const Player& p, int) { return Drop(C::StartGame(p.generateId, kCards, 0, 0, 0, 0)); }},
      {"StartTutorialGame", Site::NoRetry, true, 30, false, true,
       [](const Player& p, int) { return Drop(C::StartTutorialGame(p.generateId)); }},
      {"GetResultReward", Site::Retry, true, 30, true, true,
       [](const Player& p, int attempt) { return Drop(C::GetResultReward(Report(p, attempt))); }},
      {"RetireGame", Site::Own, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::RetireGame(Report(p, 1))); }},
      {"RegisterTakeOver", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::RegisterTakeOver(p.generateId, "new-pass")); }},
      {"ChangePassword", Site::Retry, true, 30, true, true,
       [](const Player& p, int attempt) {
         return Drop(C::ChangePassword(p.takeoverId, kPassword, "new-password", attempt > 1));
       }},
      {"GetTakeOver", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::GetTakeOver(p.takeoverId, kPassword)); }},
      {"GetProductList", Site::NoRetry, true, 30, true, true,
       [](const Player&, int) { return Drop(C::GetProductList()); }},
      {"ApplyPurchaseProduct", Site::Own, false, 30, true, true,
       [](const Player& p, int) {
         return Drop(C::ApplyPurchaseProduct(p.generateId, 0, "com.quenvale.orvessa.spin",
                                             SpinReceipt(p), "Japanese", "1.0.0", "Pixel 8",
                                             "Android 14", 3));
       }},
      {"ExhangeCoinToItem", Site::Own, true, 30, false, true,
       [](const Player& p, int) { return Drop(C::ExhangeCoinToItem(p.generateId, 1)); }},
      {"StartSpecialBundleSale", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return Drop(C::StartSpecialBundleSale(p.generateId)); }},
      // A spin repeated after a lost reply is another spin: the request names none.
      {"PlayRoulette", Site::Retry, true, 30, false, true,
       [](const Player& p, int) { return Drop(C::PlayRoulette(p.generateId)); }},
      {"DeleteAccount", Site::Retry, true, 30, true, true,
       [](const Player& p, int) { return C::DeleteAccount(p.generateId); }},
  };
}

struct FaultCase {
  Road road;
  Fault fault;
};

std::vector<FaultCase> Cases() {
  std::vector<FaultCase> cases;
  for (const Road& road : Roads()) {
    for (const Fault fault : kFaults) cases.push_back({road, fault});
  }
  return cases;
}

// The stored account as two alike accounts can share it: its own ids and the moments of its
// changes left out. None when the account is gone.
std::optional<std::string> Comparable(testserver::ServerState& state, std::int64_t accountId) {
  testserver::Statement row = state.db.Prepare("SELECT record FROM accounts WHERE account_id = ?");
  row.Bind(1, accountId);
  if (!row.Step()) return std::nullopt;
  wire::Ptr<Orvessa::UserDto> user = testserver::Decode<Orvessa::UserDto>(row.Text(0));
  user->generate_id.reset();
  user->public_id.reset();
  user->insert_datetime = user->insert_date = user->update_datetime = user->update_date = {};
  // Moments taken from the server's clock only say whether they are set: the twin's call ran a
  // moment earlier.
  const wire::DateTime set(2000, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
  for (wire::DateTime* moment :
       {&user->last_login_bonus_date, &user->last_bank_reset_datetime,
        &user->specialbundle_end_datetime, &user->unlimited_ticket_end_datetime,
        &user->unlimited_item_end_datetime, &user->daub_end_datetime,
        &user->stage3bundle_end_datetime}) {
    if (!(*moment == wire::DateTime())) *moment = set;
  }
  return testserver::Encode(*user);
}

class FaultTable : public ServerTest, public ::testing::WithParamInterface<FaultCase> {
protected:
  Player NewReadyPlayer() {
    const testserver::Account account = NewPlayer(/*isDebug=*/true);
    Player p;
    p.accountId = account.accountId;
    p.generateId = account.generateId;
    loopback.server.WithState([&](testserver::ServerState& state) {
      testserver::AccountSession session(state.accounts, account.generateId);
      session.User().coin = 99999;
      session.User().free_ticket = 10000;
      session.User().paid_roulette_count = 2;  // roulette spins beyond the day's free one
      session.Save();
      p.takeoverId = state.accounts.RegisterTransfer(account.accountId, kPassword);
      p.historyId =
          state.games.Open(account.accountId, session.User().current_stage, kCards, false);
      p.messageId = state.inbox.AddMessage(account.accountId, "title", "text");
      p.presentId = state.inbox.AddPresent(account.accountId, {0, 50, "coins"},
                                           wire::DateTime::UtcNow());  // PresentType::Coin
    });
    return p;
  }

  std::string Dump() {
    return loopback.server.WithState(
        [](testserver::ServerState& state) { return state.db.Dump(); });
  }
  std::optional<std::string> Stored(const Player& p) {
    return loopback.server.WithState(
        [&](testserver::ServerState& state) { return Comparable(state, p.accountId); });
  }

  // The call as its call site makes it: through the server-call road with its retry (the
  // whole operation again), or bare where the call site handles failures itself.
  engine::Task<> CallSite(const Road& road, const Player& p, int attempt) {
    if (road.site == Site::Own) {
      co_await road.call(p, attempt);
      co_return;
    }
    RetryAction retry;
    if (road.site == Site::Retry) {
      retry = RetryAction::Unbound([this, road, p, attempt] {
        retried = testsupport::Start(CallSite(road, p, attempt + 1));
      });
    }
    co_await ServerCall::Run(road.call(p, attempt), std::move(retry));
  }

  void Break(const std::string& endpoint, Fault fault) {
    testserver::TestServer::Switches switches;
    switch (fault) {
      case Fault::ServerDown:
        loopback.server.Stop();
        return;
      case Fault::TimeOut:
        switches.delay = std::chrono::minutes(5);
        break;
      case Fault::Http500:
        switches.httpError = 500;
        break;
      case Fault::TruncatedBody:
        switches.isTruncated = true;
        break;
      case Fault::Garbage:
        switches.isGarbage = true;
        break;
      case Fault::Maintenance:
        switches.isMaintenance = true;
        break;
    }
    loopback.server.SetEndpointSwitches(endpoint, switches);
  }

  // The server well again. A request it still holds (the time-out) is dropped unserved, as a
  // server restarted under it drops it.
  void Heal(Fault fault, int port) {
    loopback.server.ResetSwitches();
    if (fault == Fault::ServerDown || fault == Fault::TimeOut) {
      loopback.server.Stop();
      loopback.server.Start(port);
    }
  }

  std::shared_ptr<Outcome<void>> retried;
};

TEST_P(FaultTable, ShowsItsDialogChangesNothingHalfAndRetriesOnceWell) {
  const Road& road = GetParam().road;
  const Fault fault = GetParam().fault;
  const int port = loopback.server.Port();

  const Player twin = NewReadyPlayer();
  const auto clean = Run(road.call(twin, 1));
  ASSERT_TRUE(clean->Succeeded()) << "the clean call: " << clean->ErrorText();
  const std::optional<std::string> afterOneCall = Stored(twin);

  const Player player = NewReadyPlayer();
  const std::string before = Dump();
  const std::string generateId = SaveData::GenerateId();
  const std::size_t served = loopback.server.RequestsTo(road.endpoint).size();
  Break(road.endpoint, fault);
  const auto failed = testsupport::Start(CallSite(road, player, 1));
  if (fault == Fault::TimeOut) {
    Pump([&] { return loopback.server.RequestsTo(road.endpoint).size() > served; });
    *loopback.now = loopback.now->load() + road.timeout;
  }
  Pump([&] { return failed->isDone; });

  // What the player sees.
  const bool isMaintenanceSignal = fault == Fault::Maintenance && road.isTested;
  const bool isOrdinaryRecord = (fault == Fault::Maintenance && !road.isTested) ||
                                (fault == Fault::Garbage && !road.readsReply);
  if (isOrdinaryRecord) {
    EXPECT_TRUE(failed->Succeeded()) << failed->ErrorText();
    EXPECT_FALSE(dialog->IsActive());
  } else if (isMaintenanceSignal) {
    EXPECT_TRUE(failed->Failed<Orvessa::ServerMaintenanceException>()) << failed->ErrorText();
    ExpectMaintenanceDialog();
  } else {
    EXPECT_TRUE(failed->Failed<QV4::Network::WebRequestException>()) << failed->ErrorText();
    EXPECT_EQ(dialog->IsActive(), road.site != Site::Own);
    if (road.site != Site::Own) {
      EXPECT_EQ(dialog->Title(), Text("error_comm"));
      EXPECT_EQ(dialog->Description(),
                Text(road.site == Site::Retry ? "error_comm_text" : "error_comm_text_return"));
      EXPECT_EQ(dialog->IsRetryVisible(), road.site == Site::Retry);
      EXPECT_EQ(dialog->openCount, 1);
    }
  }

  // What was stored: the device's ids untouched; on the server nothing, or (the reply lost
  // after the server committed) the whole change of one call.
  EXPECT_EQ(SaveData::GenerateId(), generateId);
  if (fault == Fault::TruncatedBody) {
    if (road.endpoint != std::string_view("UserRegister")) {
      EXPECT_EQ(Stored(player), afterOneCall) << "a half-made change";
    }
  } else {
    EXPECT_EQ(Dump(), before) << "a call that failed before it was served changed the server";
  }

  // The retry, once the server is well: the dialog's retry button where the call site offers
  // one, else the operation started again (as from the title after the dialog).
  Heal(fault, port);
  std::shared_ptr<Outcome<void>> again;
  if (road.site == Site::Retry && !isMaintenanceSignal && !isOrdinaryRecord) {
    TapDialogButton("RetryButton");
    EXPECT_FALSE(dialog->IsActive());
    ASSERT_TRUE(retried) << "the retry button ran nothing";
    again = retried;
  } else {
    again = testsupport::Start(CallSite(road, player, 2));
  }
  Pump([&] { return again->isDone; });
  ASSERT_TRUE(again->Succeeded()) << "the retry: " << again->ErrorText();
  EXPECT_FALSE(dialog->IsActive() && dialog->openCount > 1) << "the retry failed again";
  if (fault != Fault::TruncatedBody || road.isRepeatSafe) {
    if (road.endpoint != std::string_view("UserRegister")) {
      EXPECT_EQ(Stored(player), afterOneCall) << "the retry left another account than one call";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryEndpoint, FaultTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                           return std::string(param.param.road.endpoint) + "_" +
                                  NameOf(param.param.fault);
                         });

}  // namespace
}  // namespace servertest
