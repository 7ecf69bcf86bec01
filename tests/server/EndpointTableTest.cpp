// Every endpoint as the server sees it: URL, content type, form fields in order (or the posted
// record), the time-out, and whether a maintenance reply opens the maintenance dialog.

#include "ServerTestFixture.h"

#include "platform/store/StoreReceipt.h"
#include "records/testing/CannedReplies.h"
#include "testserver/AccountSession.h"
#include "testserver/ServerState.h"
#include "testserver/RecordText.h"

namespace servertest {
namespace {

using Orvessa::OrvessaController;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The values a row needs but that exist only after SetUp has made the account. The rows are built
// when the suite is registered, before any test runs, so their lambdas take this struct as an
// argument instead of capturing it.
struct Ids {
  std::string generateId;
  std::string takeoverId;
  std::int32_t messageId = 0;  // a message and a present of the player's own
  std::int32_t presentId = 0;
};

// A receipt the store would sign for this player's spin: the server takes no other.
std::string SpinReceipt(const Ids& i) {
  // The purchase row builds this twice, once to post and once as the expected field. The row holds
  // only while signing the same input gives the same text, so nothing that varies from call to
  // call may go into it.
  return platform::StoreReceipt::Sign(
      {"LOCAL.1", "com.quenvale.orvessa.spin", platform::ObfuscatedAccountId(i.generateId), 1},
      testsupport::kTestReceiptKey);
}

// One row drives three tests: what is posted, when the call gives up, and what a maintenance reply
// does. The name serves both as the last part of the expected path and as the test's own name, so
// it must be unique and made of letters, digits and underscores.
struct EndpointCase {
  const char* name;
  // Seconds on the test clock, not real time.
  int timeout;
  bool isTested;  // the maintenance test runs on the reply
  // A function rather than a ready task, because each test must first set up its server switches
  // and ids and then make a new call.
  std::function<engine::Task<>(const Ids&)> call;
  // The order of the pairs matters, since they are compared as a vector. An empty list differs
  // from an empty function: the first still means a form post, one without fields.
  std::function<Fields(const Ids&)> fields;  // empty function: a posted record
};

// Endpoints return tasks with different reply types. This awaits one and discards its reply, so
// that calls of every type fit the single function type in the table. Calls that already return a
// plain task are used without it.
template <class T>
engine::Task<> Drop(engine::Task<wire::Ptr<T>> task) {
  // An exception from the call comes out of this await and fails the wrapping task, so the tests
  // still see the original error type.
  co_await std::move(task);
}

// Built once for the post and again for the comparison, so it must stay free of anything that
// changes between calls. The history id names no game that was started here; the posting test
// therefore puts in its own handlers for the two endpoints that take this record.
Orvessa::GameDataMpo Report(const std::string& generateId) {
  Orvessa::GameDataMpo report;
  report.generate_id = generateId;
  report.card_count = 2;
  report.history_id = 17;
  return report;
}

// Like the report, this is made separately for the post and for the check, from fixed values and
// the account's id alone.
Orvessa::UserDataMpo DebugData(const std::string& generateId) {
  Orvessa::UserDataMpo data;
  data.userdata = std::make_shared<Orvessa::UserDto>();
  data.userdata->generate_id = generateId;
  data.userdata->coin = 99999;
  data.userdata->current_stage = 2;
  data.userdata->current_collection = "1";
  return data;
}

// The one-digit hour is deliberate: the expected form text is "2026/01/02 3:04:05", with month,
// day, minute and second padded to two digits but the hour left bare. The second moment has a
// two-digit hour and a two-digit day, so both widths are covered.
const engine::DateTime kClick(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
const engine::DateTime kBegin(2026, 12, 24, 18, 30, 0, engine::DateTimeKind::Utc);

std::vector<EndpointCase> Cases() {
  using C = OrvessaController;
  return {
      {"InsertInstallReferrerHistory", 30, false,
       [](const Ids& i) {
         // The referrer holds both "&" and "=". Posted without escaping, it would reach the server
         // as referrer "utm_source=x" and a further field y with the value "z", and the comparison
         // would fail.
         return C::InsertInstallReferrerHistory(i.generateId, "utm_source=x&y=z", kClick, kBegin);
       },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId},
                       {"referrer", "utm_source=x&y=z"},
                       {"click_datetime", "2026/01/02 3:04:05"},
                       {"install_begin_datetime", "2026/12/24 18:30:00"}};
       }},
      {"GetGeneralList", 5, false, [](const Ids&) { return Drop(C::GetGeneralList(3)); },
       [](const Ids&) {
         // The number goes out as decimal text, as do the other integers in this table.
         return Fields{{"legal_ver", "3"}};
       }},
      {"UserRegister", 30, true,
       [](const Ids&) {
         return Drop(C::UserRegister("USER100001", "Japanese", "1.2.3", "Pixel 8"));
       },
       [](const Ids&) {
         // The last field has no counterpart among the four arguments of the call; the client is
         // expected to add it by itself, as "False".
         return Fields{{"name", "USER100001"},
                       {"language", "Japanese"},
                       {"app_ver", "1.2.3"},
                       {"model", "Pixel 8"},
                       {"level_tester", "False"}};
       }},
      {"UserLogin", 30, true,
       [](const Ids& i) { return Drop(C::UserLogin(i.generateId, "1.2.3")); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}, {"app_ver", "1.2.3"}};
       }},
      {"GetUserData", 30, true, [](const Ids& i) { return Drop(C::GetUserData(i.generateId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
      {"GetBingoCoinByAdReward", 30, true,
       [](const Ids& i) { return Drop(C::GetBingoCoinByAdReward(i.generateId, 10)); },
       [](const Ids& i) {
         // This field name is written in camel case, unlike its neighbours, and the comparison is
         // case-sensitive.
         return Fields{{"generate_id", i.generateId}, {"addNum", "10"}};
       }},
      {"DebugUpdateUserData", 30, true,
       [](const Ids& i) { return Drop(C::DebugUpdateUserData(DebugData(i.generateId))); }, nullptr},
      {"TutorialStatus", 30, true,
       [](const Ids& i) { return Drop(C::TutorialStatus(i.generateId, -1)); },
       [](const Ids& i) {
         // A negative number must keep its sign and must not be treated as a value left out.
         return Fields{{"generate_id", i.generateId}, {"num", "-1"}};
       }},
      {"UpdateProfile", 30, true,
       [](const Ids& i) { return Drop(C::UpdateProfile(i.generateId, "x&icon=y", std::nullopt)); },
       [](const Ids& i) {
         // The missing icon must produce no field at all, not an empty one. The name contains
         // "&icon=y", so a client that did not escape it would post name "x" and an icon the
         // caller never gave.
         return Fields{{"generate_id", i.generateId}, {"name", "x&icon=y"}};
       }},
      {"LoadHome", 30, true, [](const Ids& i) { return Drop(C::LoadHome(i.generateId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
      {"CompleteCollection", 30, true,
       [](const Ids& i) { return Drop(C::CompleteCollection(i.generateId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
      {"ReceiveLoginBonus", 30, true,
       [](const Ids& i) { return Drop(C::ReceiveLoginBonus(i.generateId, 0, true)); },
       [](const Ids& i) {
         // Index 0 is still sent, and a bool is posted as "True" with a capital letter.
         return Fields{{"generate_id", i.generateId}, {"bonus_index", "0"}, {"watch_ad", "True"}};
       }},
      {"ReceiveMessage", 30, true,
       [](const Ids& i) { return C::ReceiveMessage(i.messageId, i.generateId); },
       [](const Ids& i) {
         // The message id comes before the account id here, while the present row below has them
         // the other way round. Swapping either pair fails the test even though the values are
         // right.
         return Fields{{"id", std::to_string(i.messageId)}, {"generate_id", i.generateId}};
       }},
      {"UpdateGetPresent", 30, true,
       [](const Ids& i) { return Drop(C::UpdateGetPresent(i.generateId, i.presentId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}, {"id", std::to_string(i.presentId)}};
       }},
      {"GetRival", 30, true, [](const Ids& i) { return Drop(C::GetRival(i.generateId, 3)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}, {"card_num", "3"}};
       }},
      {"StartGame", 30, true,
       [](const Ids& i) { return Drop(C::StartGame(i.generateId, 4, 0, 1, 0, 1)); },
       [](const Ids& i) {
         // The three zero-or-one switches are posted as digits, not as "True" and "False" like the
         // bool arguments elsewhere.
         return Fields{{"generate_id", i.generateId},
                       {"card_num", "4"},
                       {"movie", "0"},
                       {"daub_alert", "1"},
                       {"unlimited_bingo_coin", "0"},
                       {"unlimited_item_grade", "1"}};
       }},
      {"StartTutorialGame", 30, true,
       [](const Ids& i) { return Drop(C::StartTutorialGame(i.generateId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
      {"GetResultReward", 30, true,
       [](const Ids& i) { return Drop(C::GetResultReward(Report(i.generateId))); }, nullptr},
      {"RetireGame", 30, true,
       [](const Ids& i) { return Drop(C::RetireGame(Report(i.generateId))); }, nullptr},
      {"RegisterTakeOver", 30, true,
       [](const Ids& i) { return Drop(C::RegisterTakeOver(i.generateId, "secret-pass")); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}, {"user_password", "secret-pass"}};
       }},
      {"ChangePassword", 30, true,
       [](const Ids& i) {
         // The old password has to be the one SetUp registers for the transfer id. The retry flag
         // is set so that its field is seen with the value "True".
         return Drop(C::ChangePassword(i.takeoverId, "old-password", "new-password", true));
       },
       [](const Ids& i) {
         return Fields{{"takeover_id", i.takeoverId},
                       {"old_password", "old-password"},
                       {"new_password", "new-password"},
                       {"retry", "True"}};
       }},
      {"GetTakeOver", 30, true,
       [](const Ids& i) { return Drop(C::GetTakeOver(i.takeoverId, "old-password")); },
       [](const Ids& i) {
         // Here the password travels as user_password, while the row above sends the same text as
         // old_password.
         return Fields{{"takeover_id", i.takeoverId}, {"user_password", "old-password"}};
       }},
      {"GetProductList", 30, true, [](const Ids&) { return Drop(C::GetProductList()); },
       [](const Ids&) { return Fields{}; }},
      {"GetPurchaseProductStatus", 30, false,
       [](const Ids&) {
         return Drop(C::GetPurchaseProductStatus(0, "com.quenvale.orvessa.spin", "receipt-1"));
       },
       [](const Ids&) {
         // This row and the next one expect no maintenance failure, because their replies do not
         // go through that test.
         return Fields{{"product_type", "0"},
                       {"product_id", "com.quenvale.orvessa.spin"},
                       {"receipt", "receipt-1"}};
       }},
      {"ApplyPurchaseProduct", 30, false,
       [](const Ids& i) {
         return Drop(C::ApplyPurchaseProduct(i.generateId, 0, "com.quenvale.orvessa.spin",
                                             SpinReceipt(i), "English", "1.2.3", "Pixel 8",
                                             "Android 14", 3));
       },
       [](const Ids& i) {
         // The receipt is signed again from the same ids, so this also shows that it survives form
         // encoding unchanged.
         return Fields{{"generate_id", i.generateId},
                       {"product_type", "0"},
                       {"product_id", "com.quenvale.orvessa.spin"},
                       {"receipt", SpinReceipt(i)},
                       {"language", "English"},
                       {"app_ver", "1.2.3"},
                       {"model", "Pixel 8"},
                       {"os", "Android 14"},
                       {"purchase_place", "3"}};
       }},
      {"ExhangeCoinToItem", 30, true,
       [](const Ids& i) { return Drop(C::ExhangeCoinToItem(i.generateId, 1)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}, {"id", "1"}};
       }},
      {"StartSpecialBundleSale", 30, true,
       [](const Ids& i) { return Drop(C::StartSpecialBundleSale(i.generateId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
      {"PlayRoulette", 30, true, [](const Ids& i) { return Drop(C::PlayRoulette(i.generateId)); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
      {"DeleteAccount", 30, true, [](const Ids& i) { return C::DeleteAccount(i.generateId); },
       [](const Ids& i) {
         return Fields{{"generate_id", i.generateId}};
       }},
  };
}

class EndpointTable : public ServerTest, public ::testing::WithParamInterface<EndpointCase> {
protected:
  // Leaves the account able to serve any row: coins to spend, a transfer id with a known password,
  // and a message and a present of its own. The account must come first, since everything after it
  // is stored under its ids.
  void SetUp() override {
    account = NewPlayer(/*isDebug=*/true);
    ids.generateId = account.generateId;
    // The exchange is paid in coins.
    loopback.server.WithState([&](testserver::AccountStore& store) {
      testserver::AccountSession session(store, account.generateId);
      session.User().coin = 99999;
      session.Save();
    });
    // The server hands out the transfer id, so rows can refer to it only through the ids. The
    // password must match the one written in the ChangePassword and GetTakeOver rows.
    ids.takeoverId = loopback.server.WithState([&](testserver::AccountStore& store) {
      return store.RegisterTransfer(account.accountId, "old-password");
    });
    // Both ids come from the server and belong to this account, which is why the rows turn them
    // into text at run time instead of holding literals.
    loopback.server.WithState([&](testserver::ServerState& state) {
      ids.messageId = state.inbox.AddMessage(account.accountId, "title", "text");
      ids.presentId = state.inbox.AddPresent(account.accountId, {0, 50, "coins"},
                                             wire::DateTime::UtcNow());  // PresentType::Coin
    });
  }
  testserver::Account account;
  Ids ids;
};

// The result endpoints check a report against a game the account started, and StartGame charges
// for the cards; what is checked here is only what the client posts, so the account can pay and
// the reports are answered with canned replies.
void AcceptGameReports(testserver::TestServer& server, const testserver::Account& account) {
  // The stored record is decoded, changed and encoded again as a whole, so the other values of the
  // account stay as they were. The tickets are there for the StartGame row, which asks for four
  // cards.
  server.WithState([&](testserver::AccountStore& store) {
    auto user = testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
    user->free_ticket = 10000;
    store.SaveRecord(account.accountId, testserver::Encode(*user));
  });
  // Each endpoint is registered with two functions: the normal handler and the one that gives the
  // maintenance reply. Both result endpoints answer maintenance with the same record type.
  const auto maintenance = [] {
    return testserver::Encode(testserver::MaintenanceReply<Orvessa::UserDataMpo>());
  };
  // The canned result is built from the decoded report, so the posted body has to be readable for
  // this handler to answer.
  server.AddEndpoint("GetResultReward",
                     {[](const testserver::Call& call) {
                        const auto report = testserver::DecodeBody<Orvessa::GameDataMpo>(call);
                        return testserver::Encode(Orvessa::fixtures::GameResultReply(report));
                      },
                      maintenance});
  // The report is not looked at here; the test itself checks the posted body afterwards.
  server.AddEndpoint("RetireGame", {[](const testserver::Call&) {
                                      return testserver::Encode(Orvessa::fixtures::UserDataReply());
                                    },
                                    maintenance});
}

// Runs the row's call against a working server and then compares the request the server recorded.
// The reply matters only in that the call must succeed and open no dialog.
TEST_P(EndpointTable, PostsWhatTheServerExpects) {
  const EndpointCase& c = GetParam();
  AcceptGameReports(loopback.server, account);
  const auto outcome = Run(c.call(ids));
  // Stops here on a failed call, so that its error text is shown instead of a confusing mismatch
  // in the checks below.
  ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  const auto received = loopback.server.LastRequest();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->path, std::string("/Android/Orvessa/") + c.name);
  // Tests whether the row has a function, not whether its list is empty. GetProductList returns no
  // fields and still takes this branch, so its content type is checked as well.
  if (c.fields) {
    EXPECT_EQ(received->contentType, "application/x-www-form-urlencoded");
    // Equality of the two vectors also catches an extra, missing, repeated or reordered field.
    EXPECT_EQ(received->fields, c.fields(ids));
  } else {
    EXPECT_EQ(received->contentType, "application/x-msgpack");
    // A view into the received body, not a copy, so it is valid only while the received request
    // is.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(received->body.data()),
                                 received->body.size());
    // Three rows post a record: this one sends user data, while GetResultReward and RetireGame
    // send a game report. A new row that posts another record type needs its own branch, or its
    // body would be decoded as a game report.
    if (std::string_view(c.name) == "DebugUpdateUserData") {
      EXPECT_TRUE(
          wire::WireEqual(*wire::Decode<Orvessa::UserDataMpo>(bytes), DebugData(ids.generateId)));
    } else {
      EXPECT_TRUE(
          wire::WireEqual(*wire::Decode<Orvessa::GameDataMpo>(bytes), Report(ids.generateId)));
    }
  }
  EXPECT_FALSE(dialog->IsActive());
}

// Checks the limit from both sides with a clock the test sets by hand. For GetGeneralList the call
// must still run at 4.99 and be over at 5; for the 30-second rows the two points are 29.99 and 30.
TEST_P(EndpointTable, GivesUpAfterItsTimeOut) {
  const EndpointCase& c = GetParam();
  // Longer than any time-out in the table, so the reply cannot arrive first and end the call.
  loopback.server.SetDelay(std::chrono::minutes(5));
  const auto out = testsupport::Start(c.call(ids));
  // The clock is moved only once the server has the request, so that the call being timed is
  // really waiting for its reply. The clock is then set to fixed values, not advanced, which
  // counts on the request having begun at zero.
  Pump([&] { return loopback.server.LastRequest().has_value(); });
  *loopback.now = c.timeout - 0.01;
  // Several frames, so that a call ending too early has the chance to show it.
  h.RunFrames(3);
  EXPECT_FALSE(out->isDone) << "ended before " << c.timeout << " s";
  *loopback.now = c.timeout;
  // Reaching the limit exactly is enough, and the first frame that sees it must end the call.
  h.RunFrames(1);
  EXPECT_TRUE(out->isDone);
  EXPECT_TRUE(out->Failed<QV4::Network::WebRequestException>());
  // The client has given up but the server still holds the request under its five-minute delay;
  // this lets it go before the test ends.
  loopback.server.ReleaseDelayed();
}

// The four rows marked false are InsertInstallReferrerHistory, GetGeneralList,
// GetPurchaseProductStatus and ApplyPurchaseProduct. The game reports need no special handlers
// here, as the reply is switched to maintenance for the whole server.
TEST_P(EndpointTable, MaintenanceReplyOpensTheDialogExceptOnTheFourUntestedRoads) {
  const EndpointCase& c = GetParam();
  loopback.server.SetMaintenance(true);
  const auto outcome = Run(c.call(ids));
  if (c.isTested) {
    // Both effects are required: the caller gets the exception and the player gets the dialog,
    // without the caller opening it.
    EXPECT_TRUE(outcome->Failed<Orvessa::ServerMaintenanceException>()) << outcome->ErrorText();
    ExpectMaintenanceDialog();
  } else {
    // The same reply is taken as an ordinary record on these rows, so the call succeeds and
    // nothing is shown.
    EXPECT_FALSE(outcome->error) << outcome->ErrorText();
    EXPECT_FALSE(dialog->IsActive());
  }
}

// The table is built at registration, before SetUp has run for any test, so a row must not read
// server or account state while it is being built.
INSTANTIATE_TEST_SUITE_P(AllEndpoints, EndpointTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EndpointCase>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace servertest
