// The watched client's count of running exchanges: each counts out exactly once, however it
// ends (done, given up, dropped), and the inner client's answers pass through unchanged.

#include "engine/http/WatchedHttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::http::Exchange;
using engine::http::Request;
using engine::http::Response;

// An exchange that ends only when the test sets the flag or something cancels it, so the moment of
// each ending is chosen by hand.
class HeldExchange final : public Exchange {
public:
  bool isDone = false;
  bool isCanceled = false;
  bool IsDone() override { return isDone || isCanceled; }
  Response TakeResponse() override { return {200, "body", engine::http::Failure::None, ""}; }
  void Cancel() override { isCanceled = true; }
};

class HeldClient final : public engine::http::HttpClient {
public:
  // Keeps its own reference to each exchange, so the test can still inspect the inner one whatever
  // becomes of the wrapper.
  std::vector<std::shared_ptr<HeldExchange>> started;
  std::shared_ptr<Exchange> Start(Request) override {
    return started.emplace_back(std::make_shared<HeldExchange>());
  }
  // Answers false so that a wrapper returning true by itself, without asking the inner client,
  // would be noticed.
  bool IsReachable() const override { return false; }
};

TEST(WatchedHttpClientTest, EachExchangeCountsOutOnceHoweverItEnds) {
  HeldClient inner;
  engine::http::WatchedHttpClient client(inner);
  EXPECT_FALSE(client.IsWaiting());
  EXPECT_FALSE(client.IsReachable());

  std::shared_ptr<Exchange> done = client.Start(Request{});
  std::shared_ptr<Exchange> canceled = client.Start(Request{});
  std::shared_ptr<Exchange> dropped = client.Start(Request{});
  EXPECT_EQ(client.InFlight(), 3u);

  EXPECT_FALSE(done->IsDone());
  inner.started[0]->isDone = true;
  EXPECT_TRUE(done->IsDone());
  EXPECT_TRUE(done->IsDone());  // asked again: not counted out twice
  EXPECT_EQ(done->TakeResponse().body, "body");
  EXPECT_EQ(client.InFlight(), 2u);

  canceled->Cancel();
  // Cancelling must reach the inner exchange and not merely lower the count.
  EXPECT_TRUE(inner.started[1]->isCanceled);
  EXPECT_TRUE(canceled->IsDone());
  EXPECT_EQ(client.InFlight(), 1u);

  // Of the three, only this one has not been counted out, so the count goes from 1 to 0 here.
  // Releasing the other two must leave it there.
  dropped.reset();
  done.reset();
  canceled.reset();
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_FALSE(client.IsWaiting());
}

}  // namespace
