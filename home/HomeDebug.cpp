// The debug panel of the home screen: test actions for accounts the server marks as debug
// accounts. Built into the scene only for non-release builds.

#include <charconv>
#include <exception>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/data/ListStringConverter.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "game/GameManager.h"
#include "home/HandOver.h"
#include "home/HomeManager.h"
#include "home/stage/StageInfoView.h"
#include "server/OrvessaController.h"

namespace Orvessa::Home {
namespace {

// The whole caption as a number, or none.
std::optional<int> ParseStage(const std::string& text) {
  // from_chars skips no blanks and stops at the first non-digit, so the end test refuses "12a" and
  // " 12"; empty or overflowing text fails through the error code. A leading minus is accepted.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Sends the live account record as it now stands; a failure is only logged.
engine::Task<> SendDebugUserData() {
  UserDataMpo record;
  record.userdata = GameData::UserDto();
  LoadingManager::OpenOverlay(30);
  try {
    auto call = OrvessaController::DebugUpdateUserData(std::move(record));
    co_await std::move(call);
  } catch (const engine::TaskCanceled&) {
    // Cancellation closes the overlay as well, then travels on so that the calling routine ends
    // too. Other failures stop here and the caller continues.
    LoadingManager::CloseOverlay();
    throw;
  } catch (...) {
    engine::Log::Error("DebugUpdateUserData: " + engine::FailureText(std::current_exception()));
  }
  LoadingManager::CloseOverlay();
}

}  // namespace

void HomeManager::ShowDebug() {
  if (engine::GameObject* panel = debugParentObj.Get())
    panel->SetActive(GameData::UserDto()->debug == 1);
}

void HomeManager::SwitchDebug() {
  if (engine::GameObject* buttons = debugButtons.Get())
    buttons->SetActive(!buttons->IsActiveSelf());
}

void HomeManager::Tutorial() {
  GameManager::SetIsTutorial(!GameManager::IsTutorial());
  HandOver::SetTutorialProgress(0);
  if (engine::Label* label = tutorial.Get()) {
    label->SetText(std::string("チュート\n") + (GameManager::IsTutorial() ? "True" : "False"));
  }
}

void HomeManager::DebugStageClear() {
  // A missing label and a caption that is not a number both end here, without a change to the
  // account.
  const engine::Label* caption = debugStageText.Get();
  const std::optional<int> stage = caption ? ParseStage(caption->Text()) : std::nullopt;
  if (!stage) return;
  StartRoutine(DebugStageClearFlow(*stage));
}

// Puts the player one stage before the requested one with all its pieces: for stage 3 the target
// is stage 2, and if that has 4 pieces the ids are 1 to 4. Stage 1 has no stage before it, so it
// is set directly with piece 1.
engine::Task<> HomeManager::DebugStageClearFlow(int stageNumber) {
  int targetStage = 1;
  std::string collection = "1";
  if (stageNumber != 1) {
    targetStage = stageNumber - 1;
    const std::optional<int> pieces = StageInfoView::CollectionNum(targetStage);
    if (!pieces) co_return;  // no such stage: nothing to put the player on (logged)
    // A negative count is raised to 0 first, as the cast to size_t would turn it into a huge size.
    std::vector<std::int32_t> ids(static_cast<size_t>(std::max(*pieces, 0)));
    std::iota(ids.begin(), ids.end(), 1);
    collection = ListStringConverter::ConvertIntListToString(ids, '_');
  }
  const std::shared_ptr<UserDto> user = GameData::UserDto();
  // Changes the shared live record, which SendDebugUserData reads afterwards, so these writes must
  // come before the send.
  user->current_stage = targetStage;
  user->current_collection = collection;
  co_await SendDebugUserData();
  // Reached even when the send failed, since that is only logged.
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->StartTransition("Home", false);
  }
}

void HomeManager::DebugLoginBonus() { StartRoutine(DebugLoginBonusFlow()); }

engine::Task<> HomeManager::DebugLoginBonusFlow() {
  GameData::UserDto()->last_login_bonus_date =
      GameData::UserDto()->last_login_bonus_date.AddDays(-1);
  co_await SendDebugUserData();
  // Calls the start-up directly, because OnEnable starts it only once per manager.
  StartInitialize();
}

}  // namespace Orvessa::Home
