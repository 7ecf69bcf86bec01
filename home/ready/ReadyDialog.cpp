/*
 * Carries the player from choosing a card count into the game scene. Opening prices the toggles
 * from the current stage and ticks the saved count; the play button compares coins with the chosen
 * price, writes the hand-over and starts GetRival. The hand-over has to come first, because
 * GetRival asks HandOver for the card total it sends. A failed request ends the coroutine before
 * the scene change.
 */
#include "home/ready/ReadyDialog.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/tasks/Failures.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "home/HandOver.h"
#include "home/stage/StageInfoView.h"
#include "server/ErrorManager.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/ads/BingoCoinAdButton.h"

namespace Orvessa::Home {

void ReadyDialog::Open() {
  const UserDto& user = *GameData::UserDto();
  const wire::Ptr<MstStageDto> stage = GameData::GetStage(user.current_stage);
  if (!stage)
    engine::Log::Error("ReadyDialog: no stage row for stage " + std::to_string(user.current_stage));
  for (const auto& toggle : toggles) {
    // Without a stage row no price is known: the toggles show 0 and the check below fails
    // only for a player with no bingo coins, while the server decides the real price.
    if (CardToggle* live = toggle.Get()) live->SetPrice(stage ? stage->price * live->CardNum() : 0);
  }
  if (StageInfoView* info = stageInfoView.Get()) info->Initialize();
  m_IsStarting = false;
  DialogWrapper::Open();
  // The save holds a count from 1 and the list is indexed from 0, so a saved 3 ticks toggles[2]. A
  // saved 0, or a count beyond the list, ticks nothing here.
  const int index = SaveData::CardNumSave() - 1;
  if (index >= 0 && static_cast<size_t>(index) < toggles.size()) {
    if (CardToggle* chosen = toggles[static_cast<size_t>(index)].Get()) {
      if (engine::Toggle* widget = chosen->Toggle()) widget->SetIsOnWithoutNotify(true);
    }
  }
}

CardToggle* ReadyDialog::ChosenToggle() const {
  for (const auto& toggle : toggles) {
    CardToggle* live = toggle.Get();
    if (live && live->Toggle() && live->Toggle()->IsOn()) return live;
  }
  return nullptr;
}

void ReadyDialog::OnClickPlayButton() {
  SoundManager::PlaySe("se_button_pos");
  if (m_IsStarting) return;  // a second tap while the game is being started
  CardToggle* chosen = ChosenToggle();
  if (!chosen) {
    engine::Log::Error("ReadyDialog: no card count is chosen");
    return;
  }
  const UserDto& user = *GameData::UserDto();
  const engine::DateTime now = TimeManager::GetServerDateTime();
  // An unlimited ticket valid at server time skips the comparison. Otherwise a total equal to the
  // price is enough: 30 coins pass at a price of 30, 29 do not.
  if (!user.IsUltimitedTicketOn(now) && user.GetTotalTicket() < chosen->Price()) {
    if (BingoCoinAdButton* adButton = bingoCoinAdButton.Get()) adButton->ActiveFinger(true);
    if (Dialog* shortage = shortagePopUp.Get()) shortage->Open(true);
    return;
  }
  // Raised before the coroutine starts, so a further tap returns early. A failed request leaves it
  // raised, since the retry calls GetRival directly; Open lowers it again.
  m_IsStarting = true;
  HandOver::WriteGameStart(chosen->CardNum(), user.IsDaubAlertOn(now),
                           user.IsUltimitedTicketOn(now), user.IsUltimitedItemOn(now));
  StartRoutine(GetRival());
  SaveData::SetCardNumSave(chosen->CardNum());
}

engine::Task<> ReadyDialog::GetRival() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    co_await transitions->OpenTransition("Game", false);
  }
  std::exception_ptr failure;
  try {
    auto call = OrvessaController::GetRival(SaveData::GenerateId(), HandOver::TotalUserCardNum());
    HandOver::SetRivals(co_await std::move(call));
  } catch (...) {
    failure = std::current_exception();
  }
  // Cancellation and maintenance skip the retry pop-up, but each caught failure is rethrown, so
  // ChangeScene is not reached without rivals.
  if (failure) {
    if (!engine::Holds<engine::TaskCanceled>(failure) && !ServerCall::IsMaintenance(failure)) {
      if (ErrorManager* errors = ErrorManager::Instance()) {
        // A retry repeats the whole coroutine, transition included, and reuses the hand-over
        // already written; the coins are not compared again.
        errors->Open(ErrorManager::Reason::CommunicationFailure,
                     RetryAction::For<ReadyDialog>(
                         *this, [](ReadyDialog& ready) { ready.StartRoutine(ready.GetRival()); }));
      }
    }
    std::rethrow_exception(failure);
  }
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->ChangeScene();
}

}  // namespace Orvessa::Home
