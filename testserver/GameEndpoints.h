#pragma once
// The bingo game's endpoints: rivals, the start of a game (ordinary or tutorial), its result
// and its retirement.

#include "records/account/AccountReplies.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

namespace testserver {

// The collection piece the tutorial game brings.
inline constexpr std::int32_t kTutorialPiece = 1;

Orvessa::RivalMpo GetRival(ServerState& state, const Call& call);
Orvessa::GamePlayHstMpo StartGame(ServerState& state, const Call& call);
Orvessa::GamePlayHstMpo StartTutorialGame(ServerState& state, const Call& call);
Orvessa::GameResultMpo GetResultReward(ServerState& state, const Call& call);
Orvessa::UserDataMpo RetireGame(ServerState& state, const Call& call);

}  // namespace testserver
