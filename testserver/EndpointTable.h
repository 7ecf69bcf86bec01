#pragma once
// The game's 29 endpoints on the local server, each bound to its named handler in the file of
// its area (AccountEndpoints, HomeEndpoints, GameEndpoints, ShopEndpoints).

#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

#include <span>
#include <string_view>

namespace testserver {

struct EndpointEntry {
  std::string_view name;
  Endpoint (*bind)(ServerState& state);  // the endpoint, serving from `state`
};

std::span<const EndpointEntry> EndpointTable();

}  // namespace testserver
