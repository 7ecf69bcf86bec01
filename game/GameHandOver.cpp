#include "game/GameHandOver.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/tasks/Failures.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/time/TimeManager.h"
#include "game/GameManager.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"

namespace Orvessa::GameHandOver {
namespace {

void LogRivalFailure(const std::exception_ptr& failure) {
  if (!ServerCall::IsMaintenance(failure))
    engine::Log::Error("ライバル取得エラー: " + engine::FailureText(failure));
}

}  // namespace

engine::Task<bool> PrepareGame(std::int32_t cardCount) {
  // The home start-up ends the tutorial when it has run; until it is built, a game started
  // from Home is past the tutorial, and the last game's result has been seen.
  GameManager::SetIsTutorial(false);
  GameManager::PreUserDto() = nullptr;
  GameManager::ResultDataUtility() = nullptr;
  GameManager::TotalUserCardNum() = std::clamp(cardCount, 1, GameManager::kCardSlots);
  const auto& user = GameData::UserDto();
  const engine::DateTime now = TimeManager::GetServerDateTime();
  GameManager::DaubAlertFlag() = user && user->IsDaubAlertOn(now);
  GameManager::UnlimitedTicketFlag() = user && user->IsUltimitedTicketOn(now);
  GameManager::UnlimitedItemFlag() = user && user->IsUltimitedItemOn(now);
  try {
    auto call = ServerCall::Run(
        OrvessaController::GetRival(SaveData::GenerateId(), GameManager::TotalUserCardNum()),
        RetryAction{}, LogRivalFailure);
    GameManager::RivalMpo() = co_await std::move(call);
  } catch (const engine::TaskCanceled&) {
    throw;
  } catch (...) {
    co_return false;
  }
  co_return true;
}

}  // namespace Orvessa::GameHandOver
