/*
 * Opens the database before the stores built over it, then seeds settings through `accounts`; one
 * clock serves accounts, home and shop.
 */
#include "testserver/ServerState.h"

#include "testserver/AccountEndpoints.h"
#include "testserver/HomeEndpoints.h"

namespace testserver {

ServerState::ServerState(const std::string& dbPath, const std::string& receiptKey)
    : db(dbPath), shop(db, receiptKey) {
  SeedGeneralSettings(accounts);
  SeedHomeSettings(accounts);
}

void ServerState::SetClock(const ServerClock& nowSeconds) {
  accounts.SetClock(nowSeconds);
  home.SetClock(nowSeconds);
  shop.SetClock(nowSeconds);
}

}  // namespace testserver
