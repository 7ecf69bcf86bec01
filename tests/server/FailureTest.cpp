// Failures of an exchange as a screen sees them: each opens the communication-failure dialog
// through the calling order, and the dialog's retry runs the caller's whole operation again.

#include "ServerTestFixture.h"

namespace servertest {
namespace {

using Orvessa::ErrorManager;
using Orvessa::OrvessaController;

// A screen's operation as every call site writes it: call, and on a failure other than
// maintenance open the communication-failure dialog with a retry of the whole operation.
struct LoginScreen {
  std::string generateId;
  int attempts = 0;
  int successes = 0;

  // The screen is passed as a plain pointer and held by the retry as well, so it must outlive the
  // dialog and any retry started from it.
  static engine::Task<> Login(LoginScreen* screen) {
    // Counted before the request goes out, so failed attempts count too.
    ++screen->attempts;
    try {
      wire::Ptr<Orvessa::LoginMpo> reply =
          co_await OrvessaController::UserLogin(screen->generateId, "1.0.0");
      // A reply without an account record ends the operation without an error but is not counted
      // as a success.
      if (reply->userDto) ++screen->successes;
    } catch (const Orvessa::ServerMaintenanceException&) {
      // Passed on without opening anything here. This handler stays ahead of the general one so
      // that maintenance does not bring up the communication-failure dialog.
      throw;
    } catch (const std::exception&) {
      // The retry starts a new run of the whole operation and lets go of its task, since the code
      // that made the first call no longer waits. A second failure would open the dialog again in
      // the same way.
      ErrorManager::Instance()->Open(
          ErrorManager::Reason::CommunicationFailure,
          Orvessa::RetryAction::Unbound([screen] { engine::Forget(Login(screen)); }));
      // The dialog does not replace the error: the caller's task must still end as failed.
      throw;
    }
  }
};

struct FailureCase {
  const char* name;
  // Run after the player's account exists, so that only the login meets the fault.
  std::function<void(testserver::TestServer&)> breakServer;
  // Two means the failed attempt and the retry. ServerGone gives 1, because its first attempt
  // finds no server to record it.
  std::size_t requestsSeen = 2;  // by the server, over both attempts
};

class Failures : public ServerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, OpenTheCommunicationDialogWhoseRetryRunsTheOperationAgain) {
  LoginScreen screen{NewPlayer().generateId};
  // Read while the server runs, so that ServerGone can bring it back on the port the client
  // already uses.
  const int port = loopback.server.Port();
  GetParam().breakServer(loopback.server);
  const auto out = testsupport::Start(LoginScreen::Login(&screen));
  // Bounded, so a call that never ends fails the assertion below instead of hanging the test.
  for (int i = 0; i < 5000 && !out->isDone; ++i) {
    h.RunFrames(1);
    // The clock jumps to the login's 30-second limit only after the server has the request;
    // otherwise the server might not count this attempt.
    if (loopback.server.LastRequest() && std::string_view(GetParam().name) == "Timeout")
      *loopback.now = 30;
    engine::Scheduler::Main().WaitForPostedWork(1);
  }
  ASSERT_TRUE(out->isDone);
  // The five faults differ on the server, but the caller sees one exception type for them.
  EXPECT_TRUE(out->Failed<QV4::Network::WebRequestException>());
  EXPECT_TRUE(dialog->IsActive());
  EXPECT_EQ(dialog->Title(), Text("error_comm"));
  EXPECT_EQ(dialog->Description(), Text("error_comm_text"));
  EXPECT_TRUE(dialog->IsRetryVisible());
  EXPECT_EQ(dialog->TitleButton(), Text("return_to_title"));

  // The faults set by switches end here; a stopped server is not a switch and has to be started
  // again below.
  loopback.server.ResetSwitches();
  loopback.server.ReleaseDelayed();
  if (std::string_view(GetParam().name) == "ServerGone") loopback.server.Start(port);
  TapDialogButton("RetryButton");
  EXPECT_FALSE(dialog->IsActive());
  EXPECT_EQ(dialog->closeCount, 0);  // closed at once, without the animation
  // Two attempts with one success means that the first run failed and the retry alone got through.
  Pump([&] { return screen.attempts == 2 && screen.successes == 1; });
  EXPECT_EQ(loopback.server.Requests().size(), GetParam().requestsSeen);
  EXPECT_FALSE(dialog->IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Failures,
    ::testing::Values(
        FailureCase{"Http500", [](testserver::TestServer& s) { s.SetHttpError(500); }},
        FailureCase{"TruncatedBody", [](testserver::TestServer& s) { s.SetTruncatedBody(true); }},
        FailureCase{"Garbage", [](testserver::TestServer& s) { s.SetGarbage(true); }},
        FailureCase{"Timeout",
                    [](testserver::TestServer& s) { s.SetDelay(std::chrono::minutes(5)); }},
        FailureCase{"ServerGone", [](testserver::TestServer& s) { s.Stop(); }, 1}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// The account named need not exist, as the call must fail before it reaches the server. The log is
// cleared first so that the last check covers this call alone.
TEST_F(ServerTest, NoNetworkFailsBeforeAnyRequestAndLogsNothing) {
  loopback.client.SetReachable(false);
  h.Log().Clear();
  const auto outcome = Run(OrvessaController::GetUserData("someone"));
  EXPECT_EQ(outcome->ErrorText(), "ネットワークに繋がっていません。");
  EXPECT_TRUE(loopback.server.Requests().empty());
  EXPECT_TRUE(h.Log().Lines().empty());
}

TEST_F(ServerTest, MaintenanceTextIsComparedExactly) {
  // Only the server's exact text means maintenance; anything else is an ordinary record.
  for (const char* error : {"Maintenance", "maintenance ", "some other error"}) {
    // Replaces the endpoint's normal handler, so no account is needed. The three texts differ from
    // the real signal by a capital letter, a trailing space and the whole wording.
    loopback.server.AddEndpoint("GetRival", {[error](const testserver::Call&) {
                                               Orvessa::RivalMpo reply;
                                               reply.error = error;
                                               // Sets an empty list, so the reply carries one and
                                               // differs from an ordinary answer only in its error
                                               // text.
                                               reply.raivalList.emplace();
                                               const wire::Bytes bytes = wire::Encode(reply);
                                               return std::string(bytes.begin(), bytes.end());
                                             },
                                             [] { return std::string(); }});
    const auto outcome = Run(OrvessaController::GetRival("anyone", 1));
    ASSERT_FALSE(outcome->error) << error << ": " << outcome->ErrorText();
    // The text must reach the caller unchanged, not be dropped or turned into a failure.
    EXPECT_EQ(outcome->value->error, error);
    EXPECT_FALSE(dialog->IsActive());
  }
}

TEST_F(ServerTest, NilReplyAndMissingAccountRecordAreFailures) {
  // The single byte 0xC0 is nil in MessagePack: a complete, well-formed body that holds no record.
  const auto nil = [](const testserver::Call&) { return std::string("\xc0", 1); };
  loopback.server.AddEndpoint("LoadHome", {nil, [] { return std::string(); }});
  EXPECT_TRUE(Run(OrvessaController::LoadHome("x"))->Failed<QV4::Network::WebRequestException>());

  const auto noAccount = [](const testserver::Call&) {
    // The record itself is present here but its account part was never set, so decoding succeeds
    // and the failure has to come from a later check.
    const wire::Bytes bytes = wire::Encode(Orvessa::UserDataMpo());
    return std::string(bytes.begin(), bytes.end());
  };
  loopback.server.AddEndpoint("GetUserData", {noAccount, [] { return std::string(); }});
  const auto outcome = Run(OrvessaController::GetUserData("x"));
  EXPECT_TRUE(outcome->Failed<QV4::Network::WebRequestException>());
  // The exception type is shared with other failures, so the text is searched to make sure this
  // particular check raised it.
  EXPECT_NE(outcome->ErrorText().find("no account record"), std::string::npos)
      << outcome->ErrorText();
}

}  // namespace
}  // namespace servertest
