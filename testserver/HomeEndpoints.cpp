#include "testserver/HomeEndpoints.h"

#include "records/testing/CannedReplies.h"
#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"

#include <charconv>

namespace testserver {

using namespace Orvessa;

namespace {

constexpr const char* kAdConfigurationSetting = "ad_configuration";
constexpr const char* kAdRewardsPerDaySetting = "ad_rewards_per_day";
constexpr std::int32_t kRewardedVideoSpot = 1;
constexpr std::int32_t kInterstitialSpot = 2;

// Every row names the first (and only) client of its spot's shipped ad asset.
AdMpo DefaultAdConfiguration() {
  AdMpo configuration;
  configuration.AdList.emplace();
  for (const std::int32_t spot : {kRewardedVideoSpot, kInterstitialSpot})
    configuration.AdList->push_back(std::make_shared<AdDto>(AdDto{spot, 0, 100}));
  return configuration;
}

bool HasRewardedVideo(const AdMpo& configuration) {
  if (!configuration.AdList) return false;
  for (const auto& row : *configuration.AdList)
    if (row && row->spot == kRewardedVideoSpot && row->percent > 0) return true;
  return false;
}

}  // namespace

void SetAdConfiguration(AccountStore& store, const AdMpo& configuration) {
  store.SetGeneralSetting(kAdConfigurationSetting, Encode(configuration));
}

AdMpo AdConfiguration(AccountStore& store) {
  return *Decode<AdMpo>(store.GeneralSetting(kAdConfigurationSetting).value());
}

void SetAdRewardsPerDay(AccountStore& store, int perDay) {
  store.SetGeneralSetting(kAdRewardsPerDaySetting, std::to_string(perDay));
}

int AdRewardsPerDay(AccountStore& store) {
  if (!HasRewardedVideo(AdConfiguration(store))) return 0;
  const std::optional<std::string> stored = store.GeneralSetting(kAdRewardsPerDaySetting);
  if (!stored) return kDefaultAdRewardsPerDay;
  int perDay = 0;
  const auto [end, error] = std::from_chars(stored->data(), stored->data() + stored->size(), perDay);
  return error == std::errc() && end == stored->data() + stored->size() ? perDay : kDefaultAdRewardsPerDay;
}

void SeedHomeSettings(AccountStore& store) {
  if (!store.GeneralSetting(kAdConfigurationSetting)) SetAdConfiguration(store, DefaultAdConfiguration());
}

HomeMpo LoadHome(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  HomeMpo reply = fixtures::HomeReply();
  reply.userDto = account.Shared();
  reply.adMpo = std::make_shared<AdMpo>(AdConfiguration(state.accounts));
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
  const int addNum = call.RequireInt("addNum");
  if (addNum != kAdRewardBingoCoins) throw HttpRefusal(400, "addNum is not the ad reward");
  if (!state.home.TakeAdReward(account.Stored().accountId, AdRewardsPerDay(state.accounts)))
    throw HttpRefusal(429, "no more reward ads today");
  account.User().free_ticket += addNum;
  account.Save();
  return account.UserData();
}

}  // namespace testserver
