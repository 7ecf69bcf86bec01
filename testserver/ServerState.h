#pragma once
// Everything the local game server keeps between requests, one store per area. The server
// serialises its handlers, so the stores need no locks of their own.

#include "testserver/AccountStore.h"
#include "testserver/PlayHistoryStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace testserver {

struct ServerState {
  explicit ServerState(const std::string& dbPath);

  AccountStore accounts;
  PlayHistoryStore games;
  std::optional<std::int32_t> newAccountBingoCoins;  // what a registration starts with, when set
};

}  // namespace testserver
