#include "testserver/HomeEndpoints.h"

#include <charconv>
#include <exception>
#include <string>

#include "records/testing/CannedReplies.h"
#include "records/testing/MasterData.h"
#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"
#include "testserver/ShopEndpoints.h"

namespace testserver {

using namespace Orvessa;

namespace {

// The login bonus can be received once a day (by the server's UTC date).
bool CanReceiveLoginBonus(const UserDto& user, const wire::DateTime& now) {
  return user.last_login_bonus_date.Date() < now.Date();
}

// The piggy bank resets weekly, on Mondays at 09:00 UTC: the time the client moves its
// countdown on to when it reaches a reset before the next home data comes.
wire::DateTime NextBankReset(const wire::DateTime& now) {
  wire::DateTime reset = now.Date().AddHours(9);
  while (reset <= now || reset.DayOfWeek() != engine::DayOfWeek::Monday) reset = reset.AddDays(1);
  return reset;
}

int CollectedPieces(const UserDto& user) {
  try {
    return static_cast<int>(user.GetCollectionList().size());
  } catch (const std::exception&) {
    throw HttpRefusal(500, "the account's collection is unreadable");
  }
}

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

// Today's row of the seven-day bonus table: the days received so far, round the table.
std::int32_t LoginBonusIndex(ServerState& state, std::int64_t accountId) {
  const auto rows = static_cast<int>(fixtures::LoginBonusCycle()->size());
  return static_cast<std::int32_t>(state.home.LoginBonusDaysReceived(accountId) % rows);
}

bool HasRewardedVideo(const AdMpo& configuration) {
  if (!configuration.AdList) return false;
  for (const auto& row : *configuration.AdList)
    if (row && row->spot == kRewardedVideoSpot && row->percent > 0) return true;
  return false;
}

// A boost runs `hours` longer than it would have, or from now when it has run out.
void ExtendBoost(wire::DateTime& end, std::int32_t hours, const wire::DateTime& now) {
  end = (end < now ? now : end).AddHours(hours);
}

void GrantPresent(UserDto& user, const PresentDto& present, const wire::DateTime& now) {
  const std::int32_t type = present.present_type;
  const std::int32_t volume = present.volume;
  constexpr auto kItem1 = static_cast<std::int32_t>(PresentType::Item1);
  constexpr auto kItem9 = static_cast<std::int32_t>(PresentType::Item9);
  if (type >= kItem1 && type <= kItem9) {
    user.AddItem(type - kItem1, volume, true);
    return;
  }
  switch (static_cast<PresentType>(type)) {
    case PresentType::Coin:
      user.coin += volume;
      break;
    case PresentType::Ticket:
      user.free_ticket += volume;
      break;
    case PresentType::Unlimited_Ticket:
      ExtendBoost(user.unlimited_ticket_end_datetime, volume, now);
      break;
    case PresentType::Unlimited_Item:
      ExtendBoost(user.unlimited_item_end_datetime, volume, now);
      break;
    case PresentType::Daub:
      ExtendBoost(user.daub_end_datetime, volume, now);
      break;
    default:  // a kind this server does not know gives nothing
      break;
  }
}

}  // namespace

StageReward StageRewardOf(const MstStageDto& stage) {
  return {stage.price * 5, 1, 100 * stage.stage_id};
}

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
  const auto [end, error] =
      std::from_chars(stored->data(), stored->data() + stored->size(), perDay);
  return error == std::errc() && end == stored->data() + stored->size() ? perDay
                                                                        : kDefaultAdRewardsPerDay;
}

void SeedHomeSettings(AccountStore& store) {
  if (!store.GeneralSetting(kAdConfigurationSetting))
    SetAdConfiguration(store, DefaultAdConfiguration());
}

HomeMpo LoadHome(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const wire::DateTime now = Now();
  RollRouletteDay(state, account);
  RollBankWeek(state, account);
  account.Save();
  HomeMpo reply = fixtures::HomeReply();
  reply.userDto = account.Shared();
  reply.purchasedSaleItemDtos = state.shop.PurchasedSales(account.Stored().accountId);
  reply.loginBonusDto = fixtures::LoginBonus(LoginBonusIndex(state, account.Stored().accountId),
                                             CanReceiveLoginBonus(account.User(), now));
  reply.next_bank_reset_datetime = NextBankReset(now);
  reply.now_datetime = now;
  reply.adMpo = std::make_shared<AdMpo>(AdConfiguration(state.accounts));
  const std::int64_t accountId = account.Stored().accountId;
  reply.newsDtos = state.inbox.News();
  reply.messageDto = state.inbox.PendingMessage(accountId);
  reply.presentDtos =
      state.inbox.Presents(accountId, now, account.User().language.value_or("Japanese"));
  return reply;
}

UserDataMpo CompleteCollection(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  UserDto& user = account.User();
  const wire::List<MstStageDto> stages = fixtures::Stages();
  const int stageCount = static_cast<int>(stages->size());
  if (user.current_stage < 1 || user.current_stage > stageCount)
    throw HttpRefusal(400, "no such stage");
  const MstStageDto& stage = *(*stages)[static_cast<size_t>(user.current_stage - 1)];
  // Nothing to clear (a repeated call included): the account as it is.
  if (user.last_stage_completed != 0 || CollectedPieces(user) != stage.collection_num)
    return account.UserData();
  const StageReward reward = StageRewardOf(stage);
  user.free_ticket += reward.ticket;
  for (int item = 0; item < 3; ++item) user.AddItem(item, reward.itemEach, true);
  user.coin += reward.coin;
  if (user.current_stage == stageCount) {
    user.last_stage_completed = 1;
  } else {
    user.current_stage += 1;
    user.current_collection = std::nullopt;
  }
  account.Save();
  return account.UserData();
}

UserDataMpo StartSpecialBundleSale(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const wire::DateTime now = Now();
  if (account.User().specialbundle_end_datetime < now) {
    account.User().specialbundle_end_datetime = now.AddHours(kSpecialBundleSaleHours);
    account.Save();
  }
  return account.UserData();
}

// Only a debug account, and only what the home screen's debug panel changes: the stage, its
// collection and the date of the last login bonus. Everything else stays the server's.
UserDataMpo DebugUpdateUserData(ServerState& state, const Call& call) {
  const UserDataMpo sent = DecodeBody<UserDataMpo>(call);
  if (!sent.userdata || !sent.userdata->generate_id) throw HttpRefusal(400, "no account");
  AccountSession account(state.accounts, *sent.userdata->generate_id);
  UserDto& user = account.User();
  if (user.debug != 1) throw HttpRefusal(403, "not a debug account");
  const int stageCount = static_cast<int>(fixtures::Stages()->size());
  if (sent.userdata->current_stage < 1 || sent.userdata->current_stage > stageCount) {
    throw HttpRefusal(400, "no such stage");
  }
  user.current_stage = sent.userdata->current_stage;
  user.current_collection = sent.userdata->current_collection;
  user.last_login_bonus_date = sent.userdata->last_login_bonus_date;
  account.Save();
  return account.UserData();
}

// Grants today's row once a day, doubled after a rewarded video. The client names the day it
// shows and whether it showed a video: a day that is not today's, a second receipt on one day
// or a video while no rewarded video is configured is refused and grants nothing. The receipt
// of the day just received, sent again because its answer was lost on the way, is answered
// with the account as it is: the retry shows the bonus received and grants nothing more.
UserDataMpo ReceiveLoginBonus(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const int bonusIndex = call.RequireInt("bonus_index");
  const bool watchAd = call.RequireBool("watch_ad");
  const wire::DateTime now = Now();
  UserDto& user = account.User();
  const std::int64_t accountId = account.Stored().accountId;
  if (!CanReceiveLoginBonus(user, now)) {
    const int received = state.home.LoginBonusDaysReceived(accountId);
    const auto rows = static_cast<int>(fixtures::LoginBonusCycle()->size());
    if (received > 0 && bonusIndex == (received - 1) % rows) return account.UserData();
    throw HttpRefusal(409, "the login bonus was received today");
  }
  if (bonusIndex != LoginBonusIndex(state, accountId))
    throw HttpRefusal(400, "bonus_index is not today's");
  if (watchAd && !HasRewardedVideo(AdConfiguration(state.accounts)))
    throw HttpRefusal(400, "no rewarded video to watch");
  const wire::List<MstLoginBonusDto> rows = fixtures::LoginBonusCycle();
  const MstLoginBonusDto& row = *(*rows)[static_cast<size_t>(bonusIndex)];
  const std::int32_t times = watchAd ? 2 : 1;
  user.free_ticket += row.ticket * times;
  if (row.free_item_list) {
    for (size_t item = 0; item < row.free_item_list->size(); ++item) {
      user.AddItem(static_cast<int>(item), (*row.free_item_list)[item] * times, true);
    }
  }
  user.last_login_bonus_date = now;
  account.Save();
  state.home.CountLoginBonusDay(accountId);
  return account.UserData();
}

// The player confirmed an operator message: only a message sent to this account counts. A
// second confirmation (its first reply was lost) is answered as the first.
MessagePackObjectBase ReceiveMessage(ServerState& state, const Call& call) {
  const int id = call.RequireInt("id");
  AccountSession account = AccountSession::Of(state.accounts, call);
  if (state.inbox.ReceiveMessage(account.Stored().accountId, id) == MessageReceipt::Unknown)
    throw HttpRefusal(404, "no such message");
  return MessagePackObjectBase();
}

// Grants one pending present of the account's box and answers the whole box: a present of
// another account is refused. One received before grants nothing and is answered with the box
// and account as they are, so a retry after a lost reply does not fail.
PresentMpo UpdateGetPresent(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const int id = call.RequireInt("id");
  const std::int64_t accountId = account.Stored().accountId;
  const std::optional<PresentDto> present = state.inbox.FindPresent(accountId, id);
  if (!present) throw HttpRefusal(404, "no such present");
  const wire::DateTime now = Now();
  if (present->get_flag == 0) {
    GrantPresent(account.User(), *present, now);
    Database::Transaction transaction(state.db);
    state.inbox.MarkPresentReceived(accountId, id, now);
    account.Save();
    transaction.Commit();
  }
  PresentMpo reply;
  reply.presentList = state.inbox.Presents(accountId, now);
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
