#pragma once
// The home screen's endpoints: the home data, collection, login bonus, messages, presents and
// the reward ad's coins. The ad configuration the home data carries and the daily limit of
// reward-ad grants are server settings; the rest answers with the shared home fixtures around
// the stored account until the home gets state of its own.

#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/home/AdMpo.h"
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

// The bingo coins one watched reward ad grants.
inline constexpr int kAdRewardBingoCoins = 10;
// The reward-ad grants an account gets a day while the settings name no other number.
inline constexpr int kDefaultAdRewardsPerDay = 5;

// The ad configuration LoadHome serves from now on.
void SetAdConfiguration(AccountStore& store, const Orvessa::AdMpo& configuration);
Orvessa::AdMpo AdConfiguration(AccountStore& store);
// How many reward-ad grants an account gets a day while the ad configuration has a rewarded
// video; none a day while it has no rewarded-video row that can win.
void SetAdRewardsPerDay(AccountStore& store, int perDay);
int AdRewardsPerDay(AccountStore& store);

// Stores the home settings (the ad configuration) unless the store has them already.
void SeedHomeSettings(AccountStore& store);

}  // namespace testserver
