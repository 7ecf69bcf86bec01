#pragma once
// Everything the local game server keeps between requests: one SQLite database, with one store
// per area over it. The server serialises its handlers, so the stores need no locks of their own.

#include "testserver/AccountStore.h"
#include "testserver/Database.h"
#include "testserver/HomeStore.h"
#include "testserver/PlayHistoryStore.h"
#include "testserver/ServerClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace testserver {

struct ServerState {
  explicit ServerState(const std::string& dbPath);

  // The moment every store goes by (tests move it to cross a day or a lock).
  void SetClock(const ServerClock& nowSeconds);

  Database db;
  AccountStore accounts{db};
  HomeStore home{db};
  PlayHistoryStore games{db};
  std::optional<std::int32_t> newAccountBingoCoins;  // what a registration starts with, when set
};

}  // namespace testserver
