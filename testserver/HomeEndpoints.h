#pragma once
// The home screen's endpoints: the home data (the master lists and the account's live state),
// the stage clear, the special bundle's sale, the debug panel's account edit, the login bonus,
// messages, presents and the reward ad's coins. The ad configuration the home data carries and
// the daily limit of reward-ad grants are server settings.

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
Orvessa::UserDataMpo StartSpecialBundleSale(ServerState& state, const Call& call);
Orvessa::UserDataMpo DebugUpdateUserData(ServerState& state, const Call& call);

// What clearing a stage grants: bingo coins, one of each of the first three items, coins.
struct StageReward {
  std::int32_t ticket = 0;
  std::int32_t itemEach = 0;
  std::int32_t coin = 0;
};
StageReward StageRewardOf(const Orvessa::MstStageDto& stage);
// How long the special bundle's sale runs once started.
inline constexpr int kSpecialBundleSaleHours = 24;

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
