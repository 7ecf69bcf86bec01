#include "testserver/GameEndpoints.h"

#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"

namespace testserver {
namespace {

using namespace Orvessa;

wire::List<RivalDto> Rivals(int count) {
  static constexpr const char* kNames[] = {"Mika", "Sora", "Kenta", "Yui", "Ren", "Hana", "Taro", "Aoi"};
  wire::List<RivalDto> rivals{std::in_place};
  for (int i = 0; i < count; ++i) {
    auto rival = std::make_shared<RivalDto>();
    rival->name = kNames[i % 8];
    rival->icon = std::to_string(1 + i % 3) + "_" + std::to_string(1 + i % 9);
    rivals->push_back(rival);
  }
  return rivals;
}

// A new play history of the account the request names.
GamePlayHstMpo StartPlay(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  GamePlayHstMpo reply;
  reply.id = state.nextPlayHistoryId++;
  reply.userDto = account.Shared();
  return reply;
}

}  // namespace

RivalMpo GetRival(ServerState& state, const Call& call) {
  AccountSession::Of(state.accounts, call);
  const int cards = call.RequireInt("card_num");
  if (cards < 1 || cards > 4) throw HttpRefusal(400, "card_num out of range");
  RivalMpo reply;
  reply.raivalList = Rivals(3);
  return reply;
}

GamePlayHstMpo StartGame(ServerState& state, const Call& call) {
  for (const char* key : {"card_num", "movie", "daub_alert", "unlimited_bingo_coin", "unlimited_item_grade"})
    call.RequireInt(key);
  return StartPlay(state, call);
}

GamePlayHstMpo StartTutorialGame(ServerState& state, const Call& call) { return StartPlay(state, call); }

GameResultMpo GetResultReward(ServerState& state, const Call& call) {
  const GameDataMpo report = DecodeBody<GameDataMpo>(call);
  AccountSession account(state.accounts, report.generate_id.value_or(""));
  GameResultMpo reply;
  reply.userdata = account.Shared();
  reply.rewardDto = std::make_shared<ResultRewardDto>();
  reply.rewardDto->get_tickets.emplace();
  reply.rewardDto->getExpDtos.emplace();
  reply.rewardDto->getCoinDtos.emplace();
  reply.rewardDto->expLevelUpRewardDtos.emplace();
  reply.rewardDto->collectionRewardDtos.emplace();
  return reply;
}

UserDataMpo RetireGame(ServerState& state, const Call& call) {
  const GameDataMpo report = DecodeBody<GameDataMpo>(call);
  return AccountSession(state.accounts, report.generate_id.value_or("")).UserData();
}

}  // namespace testserver
