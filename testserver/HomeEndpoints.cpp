#include "testserver/HomeEndpoints.h"

#include "records/testing/CannedReplies.h"
#include "testserver/AccountSession.h"

namespace testserver {

using namespace Orvessa;

HomeMpo LoadHome(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  HomeMpo reply = fixtures::HomeReply();
  reply.userDto = account.Shared();
  return reply;
}

UserDataMpo CompleteCollection(ServerState& state, const Call& call) {
  return AccountSession::Of(state.accounts, call).UserData();
}

UserDataMpo ReceiveLoginBonus(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  call.RequireInt("bonus_index");
  call.RequireBool("watch_ad");
  return account.UserData();
}

MessagePackObjectBase ReceiveMessage(ServerState& state, const Call& call) {
  call.RequireInt("id");
  AccountSession::Of(state.accounts, call);
  return MessagePackObjectBase();
}

PresentMpo UpdateGetPresent(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  call.RequireInt("id");
  PresentMpo reply = fixtures::PresentReply();
  reply.userdata = account.Shared();
  return reply;
}

UserDataMpo GetBingoCoinByAdReward(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  // The reward-ad button grants a fixed amount; anything else is refused.
  constexpr int kAdRewardBingoCoins = 10;
  const int addNum = call.RequireInt("addNum");
  if (addNum != kAdRewardBingoCoins) throw HttpRefusal(400, "addNum is not the ad reward");
  account.User().free_ticket += addNum;
  account.Save();
  return account.UserData();
}

}  // namespace testserver
