#pragma once
// The local game server on a loopback port as the game reaches it, for the tests of every area
// that talk to a server.

#include "engine/http/CurlHttpClient.h"
#include "engine/tasks/Scheduler.h"
#include "engine/testing/Headless.h"
#include "foundation/data/SaveData.h"
#include "server/Url.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/TestServer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace testsupport {

// The receipt key the loopback server shares with the tests' stand-in store.
inline constexpr const char* kTestReceiptKey = "loopback-test-receipt-key";

// Runs frames until `isDone` holds, at most `maxFrames`. The virtual clock does not drive the
// exchange with the loopback server, so between frames this waits up to `waitMs` for a reply.
inline bool RunUntilAnswered(engine::testing::Headless& headless,
                             const std::function<bool()>& isDone, int maxFrames, int waitMs = 5) {
  for (int i = 0; i < maxFrames && !isDone(); ++i) {
    headless.RunFrames(1);
    if (!isDone()) engine::Scheduler::Main().WaitForPostedWork(waitMs);
  }
  return isDone();
}

// The server started in-process, with the game's server address pointing at it while this
// lives, behind the libcurl client on a clock the test moves (`now`, in seconds, to reach a
// time-out). A reply wakes the main loop, when there is one.
struct LoopbackServer {
  LoopbackServer() {
    server.Start();
    Url::OverrideOrigin(server.Origin());
  }
  ~LoopbackServer() { Url::OverrideOrigin(std::nullopt); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // A player the server knows: a new account on it.
  testserver::Account RegisterPlayer(bool isDebug = false) {
    return server.WithState([isDebug](testserver::AccountStore& store) {
      return testserver::RegisterAccount(
          store, {"USER123456", "Japanese", "1.0.0", "Pixel 8", false}, isDebug);
    });
  }
  // A returning player's device: a player the server knows, whose ids the running game's device
  // holds, with the terms accepted.
  testserver::Account RegisterOnDevice() {
    const testserver::Account account = RegisterPlayer();
    SaveData::SetAcceptedTerms(true);
    SaveData::RegisterUser(account.generateId, account.publicId);
    return account;
  }

  testserver::TestServer server{
      testserver::TestServer::Options{.keptRequests = 1000, .receiptKey = kTestReceiptKey}};
  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0.0);
  engine::http::CurlHttpClient client{{[now = now] { return now->load(); },
                                       engine::http::kMaxReplyBytes,
                                       [] {
                                         if (engine::Scheduler::HasMain())
                                           engine::Scheduler::Main().Post([] {});
                                       }}};
  engine::http::HttpClient::Installation installation{client};
};

}  // namespace testsupport
