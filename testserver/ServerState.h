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

// How a registration starts where a test or a screenshot asks for more than the usual account.
struct NewAccountShape {
  std::optional<std::int32_t> bingoCoins = std::nullopt;  // the free bingo coins, when set
  std::optional<std::int32_t> coins = std::nullopt;       // the coins, when set
  std::optional<std::int32_t> stage = std::nullopt;  // the stage it starts on, when set (else 1)
  // Holds every piece of its stage but the tutorial game's own, which then completes it.
  bool isOnePieceShort = false;
  bool hasMessage = false;  // an operator message waits for it
};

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
  NewAccountShape newAccount;
  // No account holds items: a registration starts with none and a level-up brings none.
  bool isWithoutItems = false;
};

}  // namespace testserver
