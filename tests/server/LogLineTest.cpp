// The exchange log: "Url:" lines with the sent fields or record and ", Json:" with the reply,
// secrets masked in both; error lines for failed form posts.

#include "ServerTestFixture.h"
#include "testserver/ServerState.h"

namespace servertest {
namespace {

using Orvessa::OrvessaController;

// Narrows the capture to debug level, where successful exchanges are written. Comparing this whole
// list also proves that no further debug line appeared; error lines have to be checked separately.
std::vector<std::string> DebugLines(engine::LogCapture& log) {
  return log.Texts(engine::LogLevel::Debug);
}

TEST_F(ServerTest, FormExchangeLineMasksTheCredentialInFieldsAndReply) {
  const std::string generateId = NewPlayer().generateId;
  // Drops whatever the setup logged, so the count of one below refers to the login call alone.
  h.Log().Clear();
  const auto outcome = Run(OrvessaController::UserLogin(generateId, "1.0.0"));
  ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  const std::vector<std::string> lines = DebugLines(h.Log());
  ASSERT_EQ(lines.size(), 1u);
  // The expected JSON comes from serialising the decoded reply again. Both sides then share one
  // serialiser, so equality alone can't prove the masking; the literal search for the masked
  // generate_id does that.
  const std::string expected =
      "Url:" + Endpoint("UserLogin") +
      ", generate_id:***, app_ver:1.0.0, Json:" + wire::ToJsonText(outcome->value);
  EXPECT_EQ(lines[0], expected);
  EXPECT_NE(lines[0].find("\"generate_id\":\"***\""), std::string::npos);
  // Goes through lines of every level, so the credential can't slip out in a warning or error
  // either.
  for (const engine::LogLine& line : h.Log().Lines())
    EXPECT_EQ(line.text.find(generateId), std::string::npos);
}

TEST_F(ServerTest, ExactLineOfASmallReply) {
  const testserver::Account account = NewPlayer();
  // The message is written straight into the server's state, and the id this returns is both sent
  // and expected in the line.
  const std::int32_t messageId = loopback.server.WithState([&](testserver::ServerState& state) {
    return state.inbox.AddMessage(account.accountId, "title", "text");
  });
  h.Log().Clear();
  ASSERT_FALSE(Run(OrvessaController::ReceiveMessage(messageId, account.generateId))->error);
  // The reply is spelled out here rather than serialised, which pins the JSON format itself. With
  // a message id of 7 the line ends ", id:7, generate_id:***, Json:{"error":null}".
  EXPECT_EQ(DebugLines(h.Log()),
            (std::vector<std::string>{"Url:" + Endpoint("ReceiveMessage") +
                                      ", id:" + std::to_string(messageId) +
                                      ", generate_id:***, Json:{\"error\":null}"}));
}

// The steps depend on each other: registering issues the transfer id, changing the password
// replaces the first one, and the takeover then has to use the new one.
TEST_F(ServerTest, TransferExchangesMaskTheTransferIdAndAreLoggedWithoutTheirReplies) {
  const std::string generateId = NewPlayer().generateId;
  h.Log().Clear();
  const auto issued = Run(OrvessaController::RegisterTakeOver(generateId, "hunter2-hunter2"));
  ASSERT_FALSE(issued->error) << issued->ErrorText();
  const std::string transferId = issued->value->takeover_id.value_or("");
  // An empty id must stop the test here: searching for an empty string matches at position 0 of
  // any line, so the leak check at the end would fail for the wrong reason.
  ASSERT_FALSE(transferId.empty());
  ASSERT_FALSE(
      Run(OrvessaController::ChangePassword(transferId, "hunter2-hunter2", "swordfish-99", false))
          ->error);
  ASSERT_FALSE(Run(OrvessaController::GetTakeOver(transferId, "swordfish-99"))->error);
  // Set only after the successful takeover, so that the same call yields first a debug line and
  // then an error line.
  loopback.server.SetHttpError(500);
  EXPECT_TRUE(Run(OrvessaController::GetTakeOver(transferId, "swordfish-99"))->error);
  EXPECT_EQ(DebugLines(h.Log()),
            (std::vector<std::string>{
                "Url:" + Endpoint("RegisterTakeOver") + ", generate_id:***, user_password:***",
                "Url:" + Endpoint("ChangePassword") +
                    ", takeover_id:***, old_password:***, new_password:***, retry:False",
                "Url:" + Endpoint("GetTakeOver") + ", takeover_id:***, user_password:***"}));
  // The failed takeover appears only here; the debug list above holds just the three exchanges
  // that succeeded.
  EXPECT_EQ(h.Log().Texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Url:" + Endpoint("GetTakeOver") +
                ", Error:HttpStatus: HTTP error 500, takeover_id:***, user_password:***"}));
  for (const engine::LogLine& line : h.Log().Lines())
    EXPECT_EQ(line.text.find(transferId), std::string::npos);
  // The reply's JSON masks it too, for any road that logs one.
  EXPECT_NE(wire::ToJsonText(issued->value).find("\"takeover_id\":\"***\""), std::string::npos);
}

// A posted record's JSON follows the address directly, whereas form fields each bring their own
// leading ", ".
TEST_F(ServerTest, PostedRecordLineHasNoSeparatorBeforeItsJson) {
  const std::string generateId = NewPlayer().generateId;
  // Starting a game supplies the history id that the report must carry. It runs before the log is
  // cleared, so its own line isn't counted.
  const auto started = Run(OrvessaController::StartGame(generateId, 1, 0, 0, 0, 0));
  ASSERT_FALSE(started->error) << started->ErrorText();
  Orvessa::GameDataMpo report;
  report.generate_id = generateId;
  report.card_count = 1;
  report.history_id = started->value->id;
  h.Log().Clear();
  const auto outcome = Run(OrvessaController::RetireGame(report));
  ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  const std::vector<std::string> lines = DebugLines(h.Log());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Url:" + Endpoint("RetireGame") + wire::ToJsonText(report) +
                          ", Json:" + wire::ToJsonText(outcome->value));
  EXPECT_EQ(lines[0].find(generateId), std::string::npos);
}

// The counterpart of the undecodable reply below: an HTTP failure is logged by the post itself and
// reaches the caller with an empty text, so a caller that reports the text doesn't repeat the
// line.
TEST_F(ServerTest, FailedFormPostWritesOneErrorLine) {
  loopback.server.SetHttpError(500);
  h.Log().Clear();
  const auto outcome = Run(OrvessaController::GetRival("abc", 2));
  EXPECT_TRUE(outcome->Failed<QV4::Network::WebRequestException>());
  EXPECT_EQ(outcome->ErrorText(), "");  // its line is already written
  EXPECT_EQ(h.Log().Texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Url:" + Endpoint("GetRival") +
                ", Error:HttpStatus: HTTP error 500, generate_id:***, card_num:2"}));
}

TEST_F(ServerTest, UndecodableReplyFailsWithTheUrlAndLogsNothing) {
  loopback.server.SetGarbage(true);
  h.Log().Clear();
  const auto outcome = Run(OrvessaController::GetRival("abc", 2));
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // decoder's own wording after "Error:" is left open.
  EXPECT_EQ(outcome->ErrorText().rfind("Url:" + Endpoint("GetRival") + ", Error:", 0), 0u)
      << outcome->ErrorText();
  EXPECT_NE(outcome->ErrorText().find(", generate_id:***, card_num:2"), std::string::npos);
  EXPECT_TRUE(h.Log().Lines().empty());
}

// Every field, the first included, is written as ", name:value", so the result can be appended
// straight to an address. An empty value keeps its name and colon, and a null pointer gives an
// empty text.
TEST(FieldsText, MasksSecretsAndJoinsInOrder) {
  QV4::Network::FormFields fields{{"name", "a"},
                                  {"old_password", "p1"},
                                  {"receipt", "r"},
                                  {"takeover_id", "ABCDEFGH2345"},
                                  {"x", ""}};
  EXPECT_EQ(QV4::Network::WebRequest::ToString(&fields),
            ", name:a, old_password:***, receipt:***, takeover_id:***, x:");
  EXPECT_EQ(QV4::Network::WebRequest::ToString(nullptr), "");
}

// The post edits the caller's map through the pointer: "b" has no value and is erased, while "c"
// is empty but present, so it stays and is sent. The map must outlive the task, which holds here
// because Run returns only once the task has ended.
TEST_F(ServerTest, NoneValuesAreLeftOutOfTheFormAndTheCallersMap) {
  QV4::Network::FormFields fields{{"a", "1"}, {"b", std::nullopt}, {"c", ""}};
  const auto outcome = Run(QV4::Network::WebRequest::PostAsync<Orvessa::MessagePackObjectBase>(
      Endpoint("ReceiveMessage"), &fields, 30));
  EXPECT_EQ(fields, (QV4::Network::FormFields{{"a", "1"}, {"c", ""}}));
  EXPECT_EQ(loopback.server.LastRequest()->fields,
            (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"c", ""}}));
}

}  // namespace
}  // namespace servertest
