#include "testserver/ServerState.h"

#include "testserver/AccountEndpoints.h"

namespace testserver {

ServerState::ServerState(const std::string& dbPath) : accounts(dbPath) { SeedGeneralSettings(accounts); }

}  // namespace testserver
