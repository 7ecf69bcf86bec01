// Replies that a hostile network or server could send: within the reply cap, but standing for
// far more records than their bytes (empty rows) or for a huge log line. Served by a client
// that answers every request with one fixed body, so that no server has to send them.

#include "ServerTestFixture.h"

#include "records/account/AccountReplies.h"
#include "records/testing/CannedReplies.h"
#include "server/network/WebRequest.h"

namespace servertest {
namespace {

using QV4::Network::WebRequest;

// Answers every exchange at once with status 200 and `body`.
class FixedReplyClient final : public engine::http::HttpClient {
public:
  explicit FixedReplyClient(std::string body) : m_Body(std::move(body)) {}

  std::shared_ptr<engine::http::Exchange> Start(engine::http::Request) override {
    return std::make_shared<Answered>(m_Body);
  }
  bool IsReachable() const override { return true; }

private:
  class Answered final : public engine::http::Exchange {
  public:
    explicit Answered(const std::string& body) {
      m_Response.status = 200;
      m_Response.body = body;
    }
    bool IsDone() override { return true; }
    engine::http::Response TakeResponse() override { return std::move(m_Response); }
    void Cancel() override {}

  private:
    engine::http::Response m_Response;
  };

  std::string m_Body;
};

class HostileReplyTest : public ServerTest {
protected:
  // A login reply of two million rows (2 MB), each the byte `row`.
  static std::string Body(std::uint8_t row) {
    const wire::Bytes bytes = Orvessa::fixtures::LoginReplyOfRows(2'000'000, row);
    return std::string(bytes.begin(), bytes.end());
  }
  // Posts a login form through a client that answers with `body`.
  std::shared_ptr<Outcome<wire::Ptr<Orvessa::LoginMpo>>> PostAnswered(const std::string& body) {
    FixedReplyClient client(body);
    engine::http::HttpClient::Installation installation(client);
    QV4::Network::FormFields fields{{"generate_id", "abc"}, {"app_ver", "1.0.0"}};
    return Run(WebRequest::PostAsync<Orvessa::LoginMpo>(Endpoint("UserLogin"), &fields));
  }
};

TEST_F(HostileReplyTest, RowsPastTheMemoryBudgetFailTheCallAtItsCallerAndLogNothing) {
  const std::string body = Body(0x90);
  h.Log().Clear();
  const auto outcome = PostAnswered(body);
  ASSERT_TRUE(outcome->Failed<QV4::Network::WebRequestException>()) << outcome->ErrorText();
  const std::string text = outcome->ErrorText();
  EXPECT_EQ(text.rfind("Url:" + Endpoint("UserLogin") + ", Error:LoginMpo.mstStageDtos[", 0), 0u)
      << text;
  EXPECT_NE(text.find("bytes of memory that a body of " + std::to_string(body.size()) +
                      " bytes may take, generate_id:***, app_ver:1.0.0"),
            std::string::npos)
      << text;
  EXPECT_TRUE(h.Log().Lines().empty());
}

TEST_F(HostileReplyTest, ALongReplyIsLoggedAsACutPrefixOfItsJsonAndWhatWasLeftOut) {
  const std::string body = Body(0xc0);
  h.Log().Clear();
  const auto outcome = PostAnswered(body);
  ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  ASSERT_EQ(outcome->value->mstStageDtos->size(), 2'000'000u);
  const std::vector<std::string> lines = h.Log().Texts(engine::LogLevel::Debug);
  ASSERT_EQ(lines.size(), 1u);
  const std::string json = wire::ToJsonText(outcome->value);
  const std::string head =
      "Url:" + Endpoint("UserLogin") + ", generate_id:***, app_ver:1.0.0, Json:";
  EXPECT_EQ(lines[0], head + json.substr(0, WebRequest::kMaxLogJsonBytes) + " ... (" +
                          std::to_string(json.size() - WebRequest::kMaxLogJsonBytes) +
                          " more bytes)");
}

}  // namespace
}  // namespace servertest
