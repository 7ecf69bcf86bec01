#pragma once
// The home screen's endpoints: the home data, collection, login bonus, messages, presents and
// the reward ad's coins. Until the home gets state of its own they answer with the shared home
// fixtures around the stored account.

#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/home/HomeMpo.h"
#include "records/present/PresentMpo.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

namespace testserver {

Orvessa::HomeMpo LoadHome(ServerState& state, const Call& call);
Orvessa::UserDataMpo CompleteCollection(ServerState& state, const Call& call);
Orvessa::UserDataMpo ReceiveLoginBonus(ServerState& state, const Call& call);
Orvessa::MessagePackObjectBase ReceiveMessage(ServerState& state, const Call& call);
Orvessa::PresentMpo UpdateGetPresent(ServerState& state, const Call& call);
Orvessa::UserDataMpo GetBingoCoinByAdReward(ServerState& state, const Call& call);

}  // namespace testserver
