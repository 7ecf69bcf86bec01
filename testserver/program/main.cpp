// orvessa-testserver: the local game server as a program, for local play. Its options are
// read by ServerArguments.h (--port, --db, --maintenance, --bingo-coins, --stage).
// The key of the store's purchase receipts comes from the environment (ORVESSA_STORE_KEY), the
// setting it shares with the game's store.

#include "platform/store/StoreReceipt.h"
#include "testserver/ServerArguments.h"
#include "testserver/TestServer.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t g_StopRequested = 0;  // set by the signal handler only

void RequestStop(int) { g_StopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  testserver::ServerArguments defaults;
  defaults.options.receiptKey = platform::StoreReceipt::KeyFromEnvironment().value_or("");
  const std::optional<testserver::ServerArguments> read =
      testserver::ReadServerArguments(std::vector<std::string>(argv + 1, argv + argc), defaults);
  if (!read) {
    std::cerr << testserver::kServerUsage << '\n';
    return 2;
  }
  try {
    // The handlers come before the port is printed: whoever reads the port may stop the server
    // at once, and that stop must be the orderly one.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    testserver::TestServer server(read->options);
    server.Start(read->port);
    std::cout << server.Port() << std::endl;
    while (!g_StopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
  } catch (const std::exception& error) {
    std::cerr << "orvessa-testserver: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
