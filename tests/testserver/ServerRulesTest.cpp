// The rules the local game server keeps as a real server would, one table of cases over HTTP:
// a take-over uses its password up, reward ads stop at the day's limit, every failed password
// check counts toward the lock, and malformed requests are refused rather than half-read.

#include "records/game/GameRecords.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/HomeEndpoints.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testserver {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// What a transfer reply must say. Account and SameAccount need a takeover_id in it, and
// SameAccount also needs the credential already held in $gid. NoAccount is a reply with status 200
// but no takeover_id, which is how a wrong password is answered before the lock. Anything leaves
// the reply unchecked.
enum class Names { Anything, Account, SameAccount, NoAccount };

// One request of a case, or (with `act`) something done to the server between requests. In
// field values "$gid" and "$tid" stand for the account's current credential and transfer ID.
struct Step {
  std::string endpoint;
  Fields fields;
  // Success is the default, so a row in the table that gives only an endpoint and its fields
  // expects 200.
  int status = 200;
  Names names = Names::Anything;  // for the transfer endpoints: whether the reply names an account
  // An empty string is not the same as no value: "" posts the game report exactly as encoded,
  // while nullopt posts `fields` as a form. When this is set, `fields` is ignored.
  std::optional<std::string> bodySuffix =
      std::nullopt;  // posts a report of $gid's game, then these bytes
  // When set, the step sends nothing and the other members are not read.
  std::function<void(ServerState&)> act = nullptr;
};

// The name becomes part of the gtest name. Steps run in order on one server, each building on what
// the earlier ones left behind.
struct ServerCase {
  const char* name;
  std::vector<Step> steps;
};

// The fixture's constructor registers this as the account's transfer password, so a case can take
// over or change it in its first step.
constexpr const char* kPassword = "pw-first";

// "$tid" stays as text in the table and is replaced when the step is sent. The same step therefore
// still works after an earlier reply has changed the transfer ID.
Step TakeOver(const std::string& password, int status, Names names = Names::Anything) {
  return {"GetTakeOver", {{"takeover_id", "$tid"}, {"user_password", password}}, status, names};
}
// The retry flag travels as the words True and False. It marks a change sent again after a lost
// reply, which may succeed although the old password has already been replaced.
Step Change(const std::string& oldPassword, const std::string& newPassword, bool isRetry,
            int status, Names names = Names::Anything) {
  return {"ChangePassword",
          {{"takeover_id", "$tid"},
           {"old_password", oldPassword},
           {"new_password", newPassword},
           {"retry", isRetry ? "True" : "False"}},
          status,
          names};
}
// Asks for 10 coins, the amount the server accepts; a case in the table asks for 1000 and is
// refused with 400.
Step AdReward(int status) {
  return {"GetBingoCoinByAdReward", {{"generate_id", "$gid"}, {"addNum", "10"}}, status};
}
Step Spin(int status) { return {"PlayRoulette", {{"generate_id", "$gid"}}, status}; }
// bonusIndex picks the entry of the bonus table. Sending the day's own index twice is answered
// twice, while a different one gets 409.
Step LoginBonus(int bonusIndex, int status) {
  return {
      "ReceiveLoginBonus",
      {{"generate_id", "$gid"}, {"bonus_index", std::to_string(bonusIndex)}, {"watch_ad", "False"}},
      status};
}
Step Act(std::function<void(ServerState&)> act) {
  Step step;
  step.act = std::move(act);
  return step;
}
// Repeats one step, for instance kLock - 1 wrong guesses before the one that locks. A count of
// zero gives an empty list.
std::vector<Step> Times(int count, const Step& step) {
  return std::vector<Step>(static_cast<std::size_t>(count), step);
}
// `first` is taken by value, so the steps are appended to a copy and the result can be passed on
// to another call.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// Shared by the cases of this process and not reset between them. That works because the steps
// only move it forward and each case registers a new account under the current value.
std::int64_t g_Now = 1'800'000'000;  // the cases' server clock, moved by their steps
// Adding exactly 24 hours crosses one day boundary whatever the time of day, so limits that are
// counted per day start again.
void NextDay(ServerState&) { g_Now += 24 * 60 * 60; }

// A configuration whose list has one entry and no rewarded video, so the server has no reward to
// give and answers 429 to the first request.
Orvessa::AdMpo InterstitialsOnly() {
  Orvessa::AdMpo configuration;
  configuration.AdList.emplace();
  configuration.AdList->push_back(std::make_shared<Orvessa::AdDto>(Orvessa::AdDto{2, 0, 100}));
  return configuration;
}

// The failure that reaches the limit is itself answered with 429. The lock cases therefore expect
// kLock - 1 replies of 200 and then 429, and after that even the right password gets 429 until the
// lock time has passed.
const int kLock = AccountStore::kMaxFailedAttempts;

// Most lock cases follow kLock, but EveryRoadCountsTowardOneLock is written out: take-over,
// change, retried change and take-over fail with 200, and the fifth failure gets 429. It needs new
// steps if the limit changes. The take-over cases turn on kTakeOverRetrySeconds: inside that time
// the same password answers the same credential again, and once it has passed the reply names no
// account. A used-up password may still set a new one, but only once.
const ServerCase kCases[] = {
    // Take-over
    {"ATakeOverUsesThePasswordUp",
     {TakeOver(kPassword, 200, Names::Account),
      Act([](ServerState&) { g_Now += AccountStore::kTakeOverRetrySeconds; }),
      TakeOver(kPassword, 200, Names::NoAccount)}},
    {"ATakeOverRetriedSoonAnswersTheSameCredentialAgain",
     {TakeOver(kPassword, 200, Names::Account), TakeOver(kPassword, 200, Names::SameAccount)}},
    {"TheMovedAccountMovesAgainOnceItHasANewPassword",
     {TakeOver(kPassword, 200, Names::Account),
      {"RegisterTakeOver", {{"generate_id", "$gid"}, {"user_password", "pw-second"}}},
      TakeOver(kPassword, 200, Names::NoAccount),
      TakeOver("pw-second", 200, Names::Account)}},
    {"AUsedUpPasswordSetsTheNewPasswordOnceAndNeverTakesOverAgain",
     {TakeOver(kPassword, 200, Names::Account),
      Act([](ServerState&) { g_Now += AccountStore::kTakeOverRetrySeconds; }),
      TakeOver(kPassword, 200, Names::NoAccount),
      Change(kPassword, "pw-second", false, 200, Names::Account),
      Change(kPassword, "pw-third", false, 200, Names::NoAccount),
      TakeOver(kPassword, 200, Names::NoAccount), TakeOver("pw-second", 200, Names::Account)}},
    {"AChangeFromTheUsedUpPasswordRetriedIsAnsweredAgain",
     {TakeOver(kPassword, 200, Names::Account),
      Change(kPassword, "pw-second", false, 200, Names::Account),
      Change(kPassword, "pw-second", true, 200, Names::Account)}},
    // Reward ads
    {"RewardAdsStopAtTheDefaultDailyLimit",
     Then(Times(kDefaultAdRewardsPerDay, AdReward(200)), {AdReward(429)})},
    {"RewardAdsStopAtTheDailyLimitOfTheSettingAndComeBackTheNextDay",
     {Act([](ServerState& s) { SetAdRewardsPerDay(s.accounts, 2); }), AdReward(200), AdReward(200),
      AdReward(429), Act(NextDay), AdReward(200)}},
    {"NoRewardAdsWhileTheConfigurationHasNoRewardedVideo",
     {Act([](ServerState& s) { SetAdConfiguration(s.accounts, InterstitialsOnly()); }),
      AdReward(429)}},
    {"ARewardOfAnotherAmountIsRefused",
     {{"GetBingoCoinByAdReward", {{"generate_id", "$gid"}, {"addNum", "1000"}}, 400}}},
    // Roulette: one free spin a server day (the fixtures' limit); no paid spin is owned
    {"TheFreeRouletteSpinIsOncePerServerDay",
     {Spin(200), Spin(409), Act(NextDay), Spin(200), Spin(409)}},
    // Login bonus: the day's receipt sent again (its answer lost) is answered, another refused
    {"TheDaysLoginBonusRepeatedIsAnsweredAnotherDayOfTheTableRefused",
     {LoginBonus(0, 200), LoginBonus(0, 200), LoginBonus(1, 409)}},
    // Password lock-out
    {"WrongOldPasswordsLockTheTransfer",
     Then(Times(kLock - 1, Change("guess", "pw-new", false, 200, Names::NoAccount)),
          {Change("guess", "pw-new", false, 429), Change(kPassword, "pw-new", false, 429),
           TakeOver(kPassword, 429)})},
    {"GuessesMarkedAsRetriesCountToo",
     Then(Times(kLock - 1, Change("guess", kPassword, true, 200, Names::NoAccount)),
          {Change("guess", kPassword, true, 429), TakeOver(kPassword, 429)})},
    {"EveryRoadCountsTowardOneLock",
     {TakeOver("guess", 200, Names::NoAccount), Change("guess", "x", false, 200, Names::NoAccount),
      Change("guess", "x", true, 200, Names::NoAccount), TakeOver("guess", 200, Names::NoAccount),
      Change("guess", "x", true, 429), TakeOver(kPassword, 429)}},
    {"TheLockEndsAfterItsTime",
     Then(Times(kLock - 1, TakeOver("guess", 200, Names::NoAccount)),
          {TakeOver("guess", 429), TakeOver(kPassword, 429),
           Act([](ServerState&) { g_Now += AccountStore::kLockSeconds; }),
           TakeOver(kPassword, 200, Names::Account)})},
    {"ARetryAfterALostReplySucceedsAgain",
     {Change(kPassword, "pw-second", false, 200, Names::Account),
      Change(kPassword, "pw-second", true, 200, Names::Account),
      TakeOver("pw-second", 200, Names::Account)}},
    {"ARetryNeedsThePasswordItReplaced",
     {Change(kPassword, "pw-second", false, 200, Names::Account),
      Change("guess", "pw-second", true, 200, Names::NoAccount),
      Change(kPassword, "pw-second", false, 200, Names::NoAccount)}},
    // Malformed requests
    {"AGameReportIsTakenWhole", {{"RetireGame", {}, 200, Names::Anything, ""}}},
    {"BytesAfterAGameReportAreRefused",
     {{"RetireGame", {}, 400, Names::Anything, std::string("\xc0", 1)},
      {"GetResultReward", {}, 400, Names::Anything, std::string("\x01\x02", 2)}}},
    {"AReferrerReportNeedsAllItsFields",
     {{"InsertInstallReferrerHistory",
       {{"generate_id", "$gid"}, {"referrer", "utm_source=x"}},
       400},
      {"InsertInstallReferrerHistory",
       {{"generate_id", "$gid"},
        {"referrer", "utm_source=x"},
        {"click_datetime", "2026/01/02 3:04:05"},
        {"install_begin_datetime", "2026/01/02 3:04:09"}}}}},
    {"APurchaseNeedsAllItsFields",
     {{"ApplyPurchaseProduct",
       {{"generate_id", "$gid"},
        {"product_type", "0"},
        {"product_id", "com.quenvale.orvessa.starterbundle"},
        {"receipt", "r"},
        {"language", "Japanese"},
        {"app_ver", "1.0.0"},
        {"model", "Pixel 8"},
        {"os", "Android 14"}},
       400},
      {"ApplyPurchaseProduct",
       {{"generate_id", "$gid"},
        {"product_type", "0"},
        {"product_id", "com.quenvale.orvessa.starterbundle"},
        {"receipt", "r"},
        {"language", "Japanese"},
        {"app_ver", "1.0.0"},
        {"model", "Pixel 8"},
        {"os", "Android 14"},
        {"purchase_place", "3"}},
       403}}},  // every field is there, but no store signed that receipt
    {"NumbersAreWrittenAsTheClientWritesThem",
     {{"GetRival", {{"generate_id", "$gid"}, {"card_num", "+1"}}, 400},
      {"GetRival", {{"generate_id", "$gid"}, {"card_num", "01"}}, 400},
      {"GetRival", {{"generate_id", "$gid"}, {"card_num", "-1"}}, 400},
      {"GetRival", {{"generate_id", "$gid"}, {"card_num", " 1"}}, 400},
      {"GetRival", {{"generate_id", "$gid"}, {"card_num", "1"}}},
      {"TutorialStatus", {{"generate_id", "$gid"}, {"num", "-8"}}},
      {"TutorialStatus", {{"generate_id", "$gid"}, {"num", "-0"}}, 400},
      {"TutorialStatus", {{"generate_id", "$gid"}, {"num", "0"}}},
      {"TutorialStatus", {{"generate_id", "$gid"}, {"num", "007"}}, 400}}},
    // The name field's limits
    {"ANameUpToTheFieldsLimitIsTakenALongerOneRefused",
     {{"UpdateProfile",
       {{"generate_id", "$gid"}, {"name", "ミカ Mika 12345"}, {"icon", "1_3"}},
       400},
      {"UpdateProfile", {{"generate_id", "$gid"}, {"name", "ミカ Mika 1234"}, {"icon", "1_3"}}}}},
    {"NamesTheNameFieldRefusesAreRefused",
     {{"UpdateProfile",
       {{"generate_id", "$gid"}, {"name", "Mika\xF0\x9F\x98\x80"}, {"icon", "1_3"}},
       400},
      {"UpdateProfile", {{"generate_id", "$gid"}, {"name", "Mika\xC3"}, {"icon", "1_3"}}, 400},
      {"UpdateProfile", {{"generate_id", "$gid"}, {"name", ""}, {"icon", "1_3"}}, 400},
      {"UpdateProfile",
       {{"generate_id", "$gid"}, {"name", " \xE3\x80\x80 "}, {"icon", "1_3"}},
       400}}},
    // The icon: the account's own stays, a new one must be a piece the account owns
    {"ANewIconMustBeAPieceTheAccountOwns",
     {{"UpdateProfile", {{"generate_id", "$gid"}, {"name", "Mika"}, {"icon", "1_2"}}, 400},
      {"UpdateProfile", {{"generate_id", "$gid"}, {"name", "Mika"}, {"icon", "2_1"}}, 400},
      {"UpdateProfile", {{"generate_id", "$gid"}, {"name", "Mika"}, {"icon", "x"}}, 400},
      {"UpdateProfile", {{"generate_id", "$gid"}, {"name", "Mika"}, {"icon", "1_3"}}}}},
};

class ServerRulesTest : public ::testing::TestWithParam<ServerCase> {
protected:
  // gtest builds the fixture anew for each case, so each has its own server, account and open
  // game. The state is filled before Start, so that no request can meet it half prepared.
  ServerRulesTest() {
    server.WithState([&](ServerState& state) {
      // The clock reads g_Now at each call, so a step that moves it takes effect on the next
      // request. It is set before the account is registered, so that the account is dated by the
      // same clock.
      state.SetClock([] { return g_Now; });
      const Account account =
          RegisterAccount(state.accounts, {"USER100001", "Japanese", "1.0.0", "Pixel 8", false});
      vars["$gid"] = account.generateId;
      // RegisterTransfer returns the transfer ID that belongs to kPassword; the steps send it as
      // "$tid".
      vars["$tid"] = state.accounts.RegisterTransfer(account.accountId, kPassword);
      m_HistoryId =
          state.games.Open(account.accountId, 1, 1, false);  // a game of one card, in play
    });
    server.Start();
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    // A server that hangs fails the case after five seconds instead of stopping the whole test
    // run.
    client->set_connection_timeout(5);
    client->set_read_timeout(5);
  }

  // Only a value that is a placeholder as a whole is replaced: "$gid" becomes the credential,
  // while "1_3" or a longer text containing "$gid" is sent as it stands.
  std::string Value(const std::string& text) const {
    const auto found = vars.find(text);
    return found == vars.end() ? text : found->second;
  }

  // Sends one step either as form fields or, when bodySuffix is set, as a msgpack report of the
  // fixture's game. The status is left for the caller to check.
  httplib::Result Post(const Step& step) {
    const std::string path = "/Android/Orvessa/" + step.endpoint;
    if (step.bodySuffix) {
      Orvessa::GameDataMpo report;
      report.generate_id = vars["$gid"];
      report.card_count = 1;
      report.history_id = m_HistoryId;
      // The report is valid by itself, so a refusal can come only from the bytes behind it. In
      // msgpack 0xc0 is a complete nil value, and 0x01 and 0x02 are complete small integers. The
      // server must therefore refuse even well-formed data after the report.
      return client->Post(path, Encode(report) + *step.bodySuffix, "application/x-msgpack");
    }
    httplib::Params params;
    // Placeholders are filled in here, at the last moment, with what the latest transfer reply
    // said.
    for (const auto& [key, value] : step.fields) params.emplace(key, Value(value));
    return client->Post(path, params);
  }

  // The transfer endpoints' replies: a named account moves $gid and $tid along.
  void Check(const Step& step, const std::string& body) {
    // Other endpoints answer with other records, which must not be decoded as a TakeOverMpo.
    if (step.endpoint != "GetTakeOver" && step.endpoint != "ChangePassword" &&
        step.endpoint != "RegisterTakeOver")
      return;
    const wire::Ptr<Orvessa::TakeOverMpo> reply = Decode<Orvessa::TakeOverMpo>(body);
    ASSERT_TRUE(reply);
    // Compared before the next lines overwrite $gid; afterwards the reply would be compared with
    // itself.
    if (step.names == Names::SameAccount) {
      EXPECT_EQ(reply->generate_id, vars["$gid"]) << "the same credential as the first answer";
    }
    // A reply without an account leaves both values alone, so the steps after a wrong password
    // still address the account as before. After a successful take-over, $gid is the new
    // credential, which RegisterTakeOver then uses to set "pw-second".
    if (reply->generate_id) vars["$gid"] = *reply->generate_id;
    if (reply->takeover_id) vars["$tid"] = *reply->takeover_id;
    // The presence of a takeover_id decides whether the reply names an account, so SameAccount
    // requires it just as Account does.
    if (step.names != Names::Anything) {
      EXPECT_EQ(reply->takeover_id.has_value(), step.names != Names::NoAccount);
    }
  }

  // Declared before the client and so destroyed after it.
  TestServer server;
  std::unique_ptr<httplib::Client> client;
  std::map<std::string, std::string> vars;
  // The game opened in the constructor. RetireGame and GetResultReward reports must name a game of
  // this account that is in play.
  std::int32_t m_HistoryId = 0;
};

// Walks the steps of one case in order. ASSERT ends the case at the first wrong status, since
// later steps depend on the state that step should have left.
TEST_P(ServerRulesTest, AnswersEachStepAsARealServerWould) {
  const std::vector<Step>& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.act) {
      // The change goes through WithState, as the server is already running and owns this state.
      server.WithState([&](ServerState& state) { step.act(state); });
      continue;
    }
    // Steps are counted from 1 and the ones that only act are counted too, so the number matches
    // the position in the table.
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + step.endpoint);
    const httplib::Result result = Post(step);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    ASSERT_EQ(result->status, step.status) << result->body;
    // Only a 200 body holds a record; a refusal's body is plain material for the failure message
    // above.
    if (result->status == 200) Check(step, result->body);
  }
}

// The case names serve as test names, so they must be unique and made of letters and digits, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(Rules, ServerRulesTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Which icon ids an account owns: every piece of a cleared stage, the collected pieces of the
// current one, and nothing beyond or malformed.
TEST(IsOwnedIcon, ClearedStagesAndTheCollectedPiecesOfTheCurrentOne) {
  Orvessa::UserDto user;
  user.current_stage = 3;
  // Pieces 4 and 1 of stage 3, out of order on purpose: "3_1" and "3_4" are owned and "3_2" is
  // not.
  user.current_collection = "4_1";
  // Stages 1 and 2 are cleared, so their pieces count without being listed. Stage 2 ends at piece
  // 8, which makes "2_9" false, and "4_1" lies beyond the current stage. The rest must be refused
  // for their form: a zero, a leading zero, a sign, a missing or third part, or another separator.
  const std::pair<const char*, bool> cases[] = {
      {"1_1", true},  {"2_8", true},   {"2_9", false},   {"3_1", true},
      {"3_4", true},  {"3_2", false},  {"4_1", false},   {"0_1", false},
      {"1_0", false}, {"01_1", false}, {"1_", false},    {"_1", false},
      {"1-1", false}, {"", false},     {"1_1_1", false}, {"+1_1", false}};
  for (const auto& [icon, owned] : cases) EXPECT_EQ(IsOwnedIcon(user, icon), owned) << icon;
  user.current_collection = "1_x";  // unreadable: the current stage owns nothing
  EXPECT_FALSE(IsOwnedIcon(user, "3_1"));
  // Cleared stages are judged by current_stage alone, so an unreadable collection does not take
  // their pieces away.
  EXPECT_TRUE(IsOwnedIcon(user, "2_1"));
}

}  // namespace
}  // namespace testserver
