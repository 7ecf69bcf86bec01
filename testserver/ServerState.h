#pragma once
// Everything the local game server keeps between requests: one SQLite database, with one store
// per area over it. The server serialises its handlers, so the stores need no locks of their own.

#include "testserver/AccountStore.h"
#include "testserver/Database.h"
#include "testserver/HomeStore.h"
#include "testserver/InboxStore.h"
#include "testserver/PlayHistoryStore.h"
#include "testserver/ServerClock.h"
#include "testserver/ShopStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace testserver {

struct ServerState {
  // `receiptKey`: the setting shared with the store that signs purchase receipts.
  explicit ServerState(const std::string& dbPath, const std::string& receiptKey = {});

  // The moment every store goes by (tests move it to cross a day or a lock).
  void SetClock(const ServerClock& nowSeconds);

  Database db;
  AccountStore accounts{db};
  HomeStore home{db};
  InboxStore inbox{db};
  ShopStore shop;
  PlayHistoryStore games{db};
  std::optional<std::int32_t> newAccountBingoCoins;  // what a registration starts with, when set
  std::optional<std::int32_t> newAccountStage;       // the stage a registration starts on, when set
};

}  // namespace testserver
