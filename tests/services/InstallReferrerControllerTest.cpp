// The install-referrer report as the server sees it: the framework's own controller (address,
// fields in order, time-out) and the manager's report to the game server.

#include "services/InstallReferrerController.h"
#include "services/InstallReferrerManager.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/TaskOutcome.h"

#include "platform/messaging/ReceiverRegistry.h"
#include "platform/referrer/LocalInstallReferrer.h"

#include "testserver/AccountEndpoints.h"

#include "engine/http/HttpClient.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvessa {
namespace {

using engine::DateTime;
using engine::http::FormFields;

// The one-digit month, day and hour show the padding in the report: "2026/01/02 3:04:05" pads
// month and day but not the hour. The 18 in kBegin shows the 24-hour clock.
const DateTime kClick(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
const DateTime kBegin(2026, 12, 24, 18, 30, 0, engine::DateTimeKind::Utc);

// Keeps each request and answers it at once with `answer` (an empty success unless told).
class RecordingHttpClient final : public engine::http::HttpClient {
public:
  // Records first, then hands out an exchange with its own copy of the answer. TakeResponse moves
  // the response out of the exchange, so sharing `answer` itself would leave nothing for a second
  // request.
  std::shared_ptr<engine::http::Exchange> Start(engine::http::Request request) override {
    requests.push_back(std::move(request));
    return std::make_shared<Answered>(answer);
  }
  // Reports a network at all times, so that reachability plays no part in these tests.
  bool IsReachable() const override { return true; }

  std::vector<engine::http::Request> requests;
  engine::http::Response answer{200, "", engine::http::Failure::None, ""};

private:
  class Answered final : public engine::http::Exchange {
  public:
    explicit Answered(engine::http::Response response) : m_Response(std::move(response)) {}
    // Finished from the start, so whoever polls the exchange finds the response on the first look.
    bool IsDone() override { return true; }
    engine::http::Response TakeResponse() override { return std::move(m_Response); }
    void Cancel() override {}

  private:
    engine::http::Response m_Response;
  };
};

class InstallReferrerControllerTest : public ::testing::Test {
protected:
  // Sends one report through the interface type and runs at most ten frames. The result of the
  // wait is not checked here; callers assert isDone themselves before they read the outcome.
  std::shared_ptr<testsupport::Outcome<void>> Report(wire::String referrer) {
    QV4::InstallReferrer::IInstallReferrerController& reporter = controller;
    auto outcome = testsupport::Start(
        reporter.InsertInstallReferrerHistory("gid-1", std::move(referrer), kClick, kBegin));
    h.RunUntil([&] { return outcome->isDone; }, 10);
    return outcome;
  }

  engine::testing::Headless h;
  RecordingHttpClient client;
  // Declared after the client and before the controller, so the client is in place when the
  // controller is built, and the installation is gone before the client is destroyed.
  engine::http::HttpClient::Installation installation{client};
  // Nothing is contacted at this address, as the recording client answers by itself. It only
  // serves as the base to which the controller adds its path.
  QV4::InstallReferrer::InstallReferrerController controller{"http://127.0.0.1:1"};
};

TEST_F(InstallReferrerControllerTest, PostsItsFourFieldsInOrderToItsOwnAddressWithThirtySeconds) {
  // The referrer contains "=" and "&", the separators of a form. Sent without encoding, it would
  // decode into a shortened referrer and an extra field "y" with the value "z".
  const auto sent = Report(std::string("utm_source=x&y=z"));
  ASSERT_TRUE(sent->isDone);
  EXPECT_FALSE(sent->error) << sent->ErrorText();

  const auto withoutReferrer = Report(std::nullopt);
  ASSERT_TRUE(withoutReferrer->isDone);

  ASSERT_EQ(client.requests.size(), 2u);
  // Both requests are checked: leaving out the referrer must change neither the address, the
  // content type nor the time-out.
  for (const auto& request : client.requests) {
    EXPECT_EQ(request.url,
              "http://127.0.0.1:1/Android/InstallReferrer/InsertInstallReferrerHistory");
    EXPECT_EQ(request.contentType, engine::http::kFormContentType);
    EXPECT_EQ(request.timeoutSeconds, 30);
  }
  // Compared after decoding, as an ordered list of pairs, so a changed order of fields fails just
  // like a wrong value.
  EXPECT_EQ(engine::http::DecodeForm(client.requests[0].body),
            (FormFields{{"generate_id", "gid-1"},
                        {"referrer", "utm_source=x&y=z"},
                        {"click_datetime", "2026/01/02 3:04:05"},
                        {"install_begin_datetime", "2026/12/24 18:30:00"}}));
  // A referrer that is none is left out of the form.
  EXPECT_EQ(engine::http::DecodeForm(client.requests[1].body),
            (FormFields{{"generate_id", "gid-1"},
                        {"click_datetime", "2026/01/02 3:04:05"},
                        {"install_begin_datetime", "2026/12/24 18:30:00"}}));
}

TEST_F(InstallReferrerControllerTest, AFailedExchangeReachesTheCaller) {
  // Set before the report, since the exchange copies the answer when it starts.
  client.answer = {500, "down", engine::http::Failure::HttpStatus, "HTTP 500"};
  const auto outcome = Report(std::string("utm_source=x"));
  ASSERT_TRUE(outcome->isDone);
  // The outcome keeps the error as it was thrown, so its type can be tested: callers must get a
  // WebRequestException, not a quietly finished task.
  EXPECT_TRUE(engine::Holds<QV4::Network::WebRequestException>(outcome->error))
      << outcome->ErrorText();
}

TEST(InstallReferrerManagerReport, TheLocalGameServerStoresTheHistoryOfThatAccount) {
  engine::testing::Headless h;
  testsupport::LoopbackServer loopback;
  // Registers an account directly in the server's store. Both accounts are made from the same
  // data, so only their ids tell them apart.
  const auto newAccount = [&] {
    return loopback.server.WithState([](testserver::AccountStore& store) {
      return testserver::RegisterAccount(store,
                                         {"USER123456", "Japanese", "1.0.0", "Pixel 8", false});
    });
  };
  const testserver::Account reporter = newAccount();
  // Sends nothing; it is there to show that the history is not stored under another account.
  const testserver::Account other = newAccount();
  // The plugin and the manager are both built on this registry, so it has to be declared before
  // them and outlive them.
  platform::ReceiverRegistry receivers;
  platform::LocalInstallReferrer plugin{receivers};
  InstallReferrerManager manager{plugin, receivers};

  const auto outcome = testsupport::Start(manager.InsertInstallReferrer(
      reporter.generateId, std::string("utm_source=ads"), kClick, kBegin));
  // The reply comes from a running server and not from a prepared answer, so frames are run until
  // it has arrived.
  ASSERT_TRUE(testsupport::RunUntilAnswered(
      h, [&] { return outcome->isDone; }, 5000));
  ASSERT_TRUE(outcome->Succeeded()) << outcome->ErrorText();

  const auto received = loopback.server.RequestsTo("InsertInstallReferrerHistory");
  // Exactly one request: a report sent twice would fail here before its fields are compared.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].fields, (std::vector<std::pair<std::string, std::string>>{
                                    {"generate_id", reporter.generateId},
                                    {"referrer", "utm_source=ads"},
                                    {"click_datetime", "2026/01/02 3:04:05"},
                                    {"install_begin_datetime", "2026/12/24 18:30:00"}}));
  // The request carried the generateId, while the store is asked by accountId, so the server must
  // have matched the one to the other. The times are stored as the text that was sent.
  loopback.server.WithState([&](testserver::AccountStore& store) {
    EXPECT_EQ(store.InstallReferrersOf(reporter.accountId),
              (std::vector<testserver::InstallReferrer>{
                  {"utm_source=ads", "2026/01/02 3:04:05", "2026/12/24 18:30:00"}}));
    EXPECT_TRUE(store.InstallReferrersOf(other.accountId).empty());
  });
}

}  // namespace
}  // namespace Orvessa
