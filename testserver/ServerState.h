#pragma once
// Everything the local game server keeps between requests, one store per area. The server
// serialises its handlers, so the stores need no locks of their own.

#include "testserver/AccountStore.h"

#include <cstdint>
#include <string>

namespace testserver {

struct ServerState {
  explicit ServerState(const std::string& dbPath);

  AccountStore accounts;
  std::int32_t nextPlayHistoryId = 1;  // the play histories StartGame hands out
};

}  // namespace testserver
