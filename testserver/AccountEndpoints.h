#pragma once
// The account and title endpoints: registration, login, the account record and its updates,
// the general settings, transfer, password change and account deletion. They keep real state
// in the account store.

#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/general/GeneralJson.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace testserver {

Orvessa::MessagePackObjectBase InsertInstallReferrerHistory(ServerState& state, const Call& call);
Orvessa::GeneralJson GetGeneralList(ServerState& state, const Call& call);
Orvessa::LoginMpo UserRegister(ServerState& state, const Call& call);
Orvessa::LoginMpo UserLogin(ServerState& state, const Call& call);
Orvessa::UserDataMpo GetUserData(ServerState& state, const Call& call);
Orvessa::UserDataMpo TutorialStatus(ServerState& state, const Call& call);
Orvessa::UserDataMpo UpdateProfile(ServerState& state, const Call& call);
Orvessa::TakeOverMpo RegisterTakeOver(ServerState& state, const Call& call);
Orvessa::TakeOverMpo ChangePassword(ServerState& state, const Call& call);
Orvessa::TakeOverMpo GetTakeOver(ServerState& state, const Call& call);
Orvessa::MessagePackObjectBase DeleteAccount(ServerState& state, const Call& call);

// The player's name as the name field takes it: at most kMaxNameLength characters, none of them
// outside the basic plane, and not empty or white space only.
inline constexpr std::size_t kMaxNameLength = 12;
bool IsAcceptedName(std::string_view name);
// Whether the icon id "{stage}_{piece}" names a piece the account owns: any piece of a stage
// before its current one, or a collected piece of the current stage.
bool IsOwnedIcon(const Orvessa::UserDto& user, std::string_view icon);

// Registers a player as UserRegister does (tests use it to set up accounts directly).
Account RegisterAccount(AccountStore& store, const NewAccount& details, bool isDebug = false);

// The store version that login and registration replies announce from now on (their
// updateDto); none, as at the start, when nullopt.
void SetAppUpdate(AccountStore& store, const std::optional<Orvessa::AppUpdateDto>& update);

// Stores the general settings GetGeneralList serves, unless the store has some already.
void SeedGeneralSettings(AccountStore& store);

}  // namespace testserver
