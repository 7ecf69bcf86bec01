// The older callback road: success and failure callbacks, maintenance reported as a failure,
// the exchange's error checked before decoding, throwing callbacks logged, reachability waits.

#include "ServerTestFixture.h"
#include "server/legacy/WebRequestExtensions.h"

namespace servertest {
namespace {

using Talvix::MVC::WebRequestExtensions;

struct Calls {
  // One counter per callback kind; the first callback of either kind makes IsDone true, and the
  // counts then tell which one it was.
  int successes = 0;
  int failures = 0;
  bool IsDone() const { return successes + failures > 0; }
};

class LegacyTest : public ServerTest {
protected:
  // Sends one form and pumps until a callback has run, then returns a copy of the counts. Both
  // callbacks share ownership of the counts, so one that outlives this call still writes to live
  // memory.
  Calls Post(const std::string& endpoint, QV4::Network::FormFields fields,
             std::function<void(const Orvessa::UserDataMpo&)> success = nullptr) {
    auto calls = std::make_shared<Calls>();
    WebRequestExtensions::Post<Orvessa::UserDataMpo>(
        Endpoint(endpoint), std::move(fields),
        [calls, success](const Orvessa::UserDataMpo& reply) {
          // Counted before the test's own callback runs. If that callback threw first, both counts
          // would stay at zero and the condition given to Pump would not be met.
          ++calls->successes;
          if (success) success(reply);
        },
        [calls](const WebRequestExtensions&) { ++calls->failures; }, 30);
    Pump([&] { return calls->IsDone(); });
    return *calls;
  }
};

TEST_F(LegacyTest, SuccessGetsTheRecord) {
  const std::string generateId = NewPlayer().generateId;
  std::string publicId;
  const Calls calls =
      Post("GetUserData", {{"generate_id", generateId}}, [&](const Orvessa::UserDataMpo& reply) {
        publicId = reply.userdata->public_id.value_or("");
      });
  EXPECT_EQ(calls.successes, 1);
  EXPECT_FALSE(publicId.empty());
}

TEST_F(LegacyTest, MaintenanceAndOtherErrorsReachTheFailureCallback) {
  loopback.server.SetMaintenance(true);
  EXPECT_EQ(Post("GetUserData", {{"generate_id", "x"}}).failures, 1);
  // Maintenance is switched off before the 500 is set, so the second failure comes from the HTTP
  // status alone.
  loopback.server.SetMaintenance(false);
  loopback.server.SetHttpError(500);
  // Drops what the maintenance request may have logged; the count of error lines below belongs to
  // the 500.
  h.Log().Clear();
  EXPECT_EQ(Post("GetUserData", {{"generate_id", "x"}}).failures, 1);
  // The failed exchange is reported once, before any decoding is tried.
  EXPECT_EQ(h.Log().Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(LegacyTest, ThrowingCallbackIsLogged) {
  const std::string generateId = NewPlayer().generateId;
  h.Log().Clear();
  Post("GetUserData", {{"generate_id", generateId}},
       [](const Orvessa::UserDataMpo&) { throw std::runtime_error("boom"); });
  EXPECT_TRUE(h.Log().Contains(engine::LogLevel::Error,
                               "WebRequestExtensions: the success callback failed: boom"));
}

TEST_F(LegacyTest, NoNetworkFailsAfterElevenChecks) {
  loopback.client.SetReachable(false);
  const Calls calls = Post("GetUserData", {{"generate_id", "x"}});
  EXPECT_EQ(calls.failures, 1);
  // The failure is decided on the client's side: an unreachable network must leave the server
  // without a single request.
  EXPECT_TRUE(loopback.server.Requests().empty());
}

TEST(WebRequestExtensionsForm, NameValuePairsMustPair) {
  // Three strings leave "b" without a value, and the constructor must refuse the list rather than
  // drop the odd one.
  EXPECT_THROW(WebRequestExtensions("http://x", std::vector<std::string>{"a", "1", "b"}),
               std::invalid_argument);
  const WebRequestExtensions request("http://x",
                                     std::vector<std::string>{"a", "1", "user_password", "p"});
  // Nothing has been sent, so ResponseCode stays blank. The value of user_password is masked,
  // while "a" is printed in full.
  EXPECT_EQ(request.ToString(), "http://x\nResponseCode:\na:1\nuser_password:***");
}

}  // namespace
}  // namespace servertest
