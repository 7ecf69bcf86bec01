#pragma once
// The game's 29 endpoints on the local server. Registration, login, account data, general
// settings, transfer, password change and account deletion keep real state in the account
// store; the others answer with the shared fixtures around the stored account, until their
// subsystems give them real behaviour.

#include "records/account/AccountReplies.h"
#include "testserver/AccountStore.h"

#include <optional>

namespace testserver {

class TestServer;

void AddGameApi(TestServer& server);

// Registers a player as UserRegister does (tests use it to set up accounts directly).
Account RegisterAccount(AccountStore& store, const NewAccount& details, bool isDebug = false);

// The store version that login and registration replies announce from now on (their
// updateDto); none, as at the start, when nullopt.
void SetAppUpdate(AccountStore& store, const std::optional<Orvessa::AppUpdateDto>& update);

}  // namespace testserver
