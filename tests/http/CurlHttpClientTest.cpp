// The libcurl client against the local server on loopback: bodies, form encoding, failures,
// time-outs on the client's clock, the reply cap and the protocol limits.

#include "engine/http/CurlHttpClient.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using engine::http::CurlHttpClient;
using engine::http::Failure;
using engine::http::FormFields;
using engine::http::Request;
using engine::http::Response;

// A clock the test moves by hand, so that time-outs never depend on how fast the machine is.
struct ManualClock {
  // The value sits behind a shared pointer so that a copied clock function reads the same time the
  // test moves, and it is atomic so that another thread may read it meanwhile.
  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0.0);
  engine::http::HttpClient::Clock Function() const {
    // Captures the pointer and not `this`, so the function stays valid even after the ManualClock
    // itself is gone.
    return [now = now] { return now->load(); };
  }
  // The load and the store are two separate steps, so only one thread may advance the clock; two
  // at once could lose an advance.
  void Advance(double seconds) { now->store(now->load() + seconds); }
};

// Member order matters here: the client takes its clock function from `clock`, which must exist
// first, and destruction in reverse ends the client before the server it talks to.
class CurlHttpClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Echo hands the request body back unchanged, so a test can choose the reply's exact bytes and
    // length by what it sends.
    server.AddEndpoint("Echo", {[](const testserver::Call& call) { return call.Body(); },
                                [] { return std::string("maintenance"); }});
    server.Start();
  }

  std::string Url(const std::string& endpoint) const {
    return server.Origin() + "/Android/Orvessa/" + endpoint;
  }

  // Polls like the main loop does, one "frame" per millisecond of wall time at most.
  static Response Wait(engine::http::Exchange& exchange) {
    // The manual clock stands still during this loop, so a hung exchange cannot time out by
    // itself. 20000 polls of at least 1 ms give up after some 20 seconds of wall time.
    for (int i = 0; i < 20000 && !exchange.IsDone(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns a Response.
    EXPECT_TRUE(exchange.IsDone());
    return exchange.TakeResponse();
  }

  testserver::TestServer server{testserver::TestServer::Options{.keptRequests = 10}};
  ManualClock clock;
  CurlHttpClient client{
      CurlHttpClient::Options{clock.Function(), engine::http::kMaxReplyBytes, nullptr}};
};

TEST_F(CurlHttpClientTest, FormFieldsArriveInOrderAndStayWhole) {
  // Each value is a trap for the encoder: left unescaped, "x&icon=y" would arrive as name=x plus a
  // second icon=y. The others cover an empty value, text outside ASCII, a space, a plus and a
  // percent sign.
  const FormFields fields = {{"name", "x&icon=y"}, {"icon", ""}, {"text", "日本語 +%"}, {"a", "1"}};
  const Response response = Wait(*client.Start(Request::Form(Url("Echo"), fields, 30)));
  ASSERT_TRUE(response.IsSuccess()) << response.error;
  EXPECT_EQ(response.status, 200);
  const auto received = server.LastRequest();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->contentType, "application/x-www-form-urlencoded");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"name", "x&icon=y"}, {"icon", ""}, {"text", "日本語 +%"}, {"a", "1"}};
  // Compared as a list of pairs, so order counts too. The next check decodes the echoed body with
  // the engine's own decoder, so both ends must agree on the encoding.
  EXPECT_EQ(received->fields, expected);
  EXPECT_EQ(engine::http::DecodeForm(response.body), fields);
}

TEST_F(CurlHttpClientTest, RawBodyKeepsItsBytesAndContentType) {
  // The length is given because the second byte is zero: built from the pointer alone, the string
  // would end after one byte instead of five.
  const std::string bytes("\x93\x00\xc0\xa1x", 5);
  const Response response =
      Wait(*client.Start(Request::Raw(Url("Echo"), bytes, "application/x-msgpack", 30)));
  ASSERT_TRUE(response.IsSuccess()) << response.error;
  EXPECT_EQ(response.body, bytes);
  EXPECT_EQ(server.LastRequest()->contentType, "application/x-msgpack");
}

TEST_F(CurlHttpClientTest, FailuresAreReportedByKind) {
  server.SetHttpError(500);
  Response response = Wait(*client.Start(Request::Form(Url("Echo"), {}, 30)));
  EXPECT_EQ(response.failure, Failure::HttpStatus);
  EXPECT_EQ(response.status, 500);
  EXPECT_FALSE(response.error.empty());

  // Clears the 500 first, or it would still answer and hide the cut-off body this step is about.
  server.ResetSwitches();
  server.SetTruncatedBody(true);
  response = Wait(
      *client.Start(Request::Raw(Url("Echo"), std::string(64, 'a'), "application/x-msgpack", 30)));
  // A body that breaks off must not pass for a short but successful reply.
  EXPECT_EQ(response.failure, Failure::Transport) << response.error;

  server.ResetSwitches();
  response = Wait(*client.Start(Request::Form(Url("NoSuchEndpoint"), {}, 30)));
  EXPECT_EQ(response.failure, Failure::HttpStatus);
  EXPECT_EQ(response.status, 404);
}

TEST_F(CurlHttpClientTest, ConnectionRefusedIsATransportFailure) {
  const std::string url = Url("Echo");
  server.Stop();
  const Response response = Wait(*client.Start(Request::Form(url, {}, 30)));
  EXPECT_EQ(response.failure, Failure::Transport);
}

TEST_F(CurlHttpClientTest, TimeOutIsMeasuredOnTheClientClock) {
  server.SetDelay(std::chrono::seconds(60));
  auto exchange = client.Start(Request::Form(Url("Echo"), {}, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // At 4.9 of 5 seconds the exchange must still run. Adding 0.1 gives exactly 5.0 in doubles, so
  // reaching the limit already counts as a time-out.
  clock.Advance(4.9);
  EXPECT_FALSE(exchange->IsDone());
  clock.Advance(0.1);
  // Asked directly and not through Wait: the first question after the clock moves must already
  // give the answer.
  ASSERT_TRUE(exchange->IsDone());
  EXPECT_EQ(exchange->TakeResponse().failure, Failure::Timeout);
}

TEST_F(CurlHttpClientTest, CanceledExchangeEndsAtOnce) {
  server.SetDelay(std::chrono::seconds(60));
  auto exchange = client.Start(Request::Form(Url("Echo"), {}, 30));
  exchange->Cancel();
  // No polling in between: Cancel alone ends the exchange, although the server would hold its
  // reply for 60 seconds.
  ASSERT_TRUE(exchange->IsDone());
  EXPECT_EQ(exchange->TakeResponse().failure, Failure::Canceled);
}

TEST_F(CurlHttpClientTest, ReplyLargerThanTheCapFails) {
  // The cap is inclusive: Echo returns as many bytes as it was sent, so 1024 still succeeds and
  // 1025 fails.
  CurlHttpClient small{CurlHttpClient::Options{clock.Function(), 1024, nullptr}};
  Response response =
      Wait(*small.Start(Request::Raw(Url("Echo"), std::string(1024, 'a'), "text/plain", 30)));
  EXPECT_TRUE(response.IsSuccess()) << response.error;
  response =
      Wait(*small.Start(Request::Raw(Url("Echo"), std::string(1025, 'a'), "text/plain", 30)));
  EXPECT_EQ(response.failure, Failure::Transport);
}

// The worker keeps its easy handles between transfers; nothing of one exchange (its content
// type, its body, how it failed) may reach the next.
TEST_F(CurlHttpClientTest, AHandleKeptFromAFailedExchangeServesTheNextCleanly) {
  // One client runs all three transfers, since a new one would bring fresh handles. The first
  // breaks off at the cap, the second ends in a 404, and the third must show no trace of either.
  CurlHttpClient small{CurlHttpClient::Options{clock.Function(), 1024, nullptr}};
  Response response =
      Wait(*small.Start(Request::Raw(Url("Echo"), std::string(2048, 'a'), "text/plain", 30)));
  EXPECT_EQ(response.failure, Failure::Transport);
  response = Wait(*small.Start(Request::Form(Url("NoSuchEndpoint"), {}, 30)));
  EXPECT_EQ(response.status, 404);

  const FormFields fields = {{"a", "1"}, {"b", "two"}};
  response = Wait(*small.Start(Request::Form(Url("Echo"), fields, 30)));
  ASSERT_TRUE(response.IsSuccess()) << response.error;
  EXPECT_EQ(engine::http::DecodeForm(response.body), fields);
  EXPECT_EQ(server.LastRequest()->contentType, "application/x-www-form-urlencoded");
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    const Response response = Wait(*client.Start(Request::Form(url, {}, 30)));
    EXPECT_EQ(response.failure, Failure::Transport) << url;
    // A client that did read a file URL would return local content here, so the body is checked as
    // well as the failure.
    EXPECT_TRUE(response.body.empty()) << url;
  }
}

TEST_F(CurlHttpClientTest, ReachabilitySwitch) {
  EXPECT_TRUE(client.IsReachable());
  client.SetReachable(false);
  EXPECT_FALSE(client.IsReachable());
}

}  // namespace
