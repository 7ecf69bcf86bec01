// orvessa-testserver: the local game server as a program, for local play.
//   --port N     listen on 127.0.0.1:N (0 picks a free port and prints it)
//   --db FILE    keep the server state in FILE (default: in memory)
//   --maintenance  answer every call with the maintenance signal
//   --bingo-coins N  the bingo coins a new account starts with (screenshots of bigger games)
//   --stage N        the stage a new account starts on (games against more rivals)
// The key of the store's purchase receipts comes from the environment (ORVESSA_STORE_KEY), the
// setting it shares with the game's store.

#include "platform/store/StoreReceipt.h"
#include "testserver/TestServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <thread>

namespace {

volatile std::sig_atomic_t g_StopRequested = 0;  // set by the signal handler only

void RequestStop(int) { g_StopRequested = 1; }

int Usage() {
  std::cerr << "usage: orvessa-testserver [--port N] [--db FILE] [--maintenance] [--bingo-coins N] "
               "[--stage N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  testserver::TestServer::Options options;
  options.receiptKey = platform::StoreReceipt::KeyFromEnvironment().value_or("");
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 65535) return Usage();
      port = static_cast<int>(value);
    } else if (arg == "--db" && i + 1 < argc) {
      options.dbPath = argv[++i];
    } else if (arg == "--bingo-coins" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 1000000) return Usage();
      options.newAccountBingoCoins = static_cast<std::int32_t>(value);
    } else if (arg == "--stage" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 1 || value > 30) return Usage();
      options.newAccountStage = static_cast<std::int32_t>(value);
    } else if (arg == "--maintenance") {
      options.isMaintenance = true;
    } else {
      return Usage();
    }
  }
  try {
    // The handlers come before the port is printed: whoever reads the port may stop the server
    // at once, and that stop must be the orderly one.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    testserver::TestServer server(options);
    server.Start(port);
    std::cout << server.Port() << std::endl;
    while (!g_StopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
  } catch (const std::exception& error) {
    std::cerr << "orvessa-testserver: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
