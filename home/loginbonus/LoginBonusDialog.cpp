/*
 * Shows the day table, then turns either button into a server call whose reply updates the user
 * record and fills the received pop-up. Open must accept a record first: Receive does nothing
 * without loginBonusDto and later indexes today's row directly. m_IsReceiveStarted is shared by
 * both buttons; it blocks a second request and is cleared when the call throws or Open runs again.
 */
#include "home/loginbonus/LoginBonusDialog.h"

#include <string>

#include "engine/log/Log.h"
#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/LoadingManager.h"
#include "home/HomeManager.h"
#include "home/loginbonus/LoginBonusContent.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"
#include "services/ads/AdVideo.h"

namespace Orvessa::Home {

// bonusIndex is 0-based, so 0 to 6 pass for seven full rows. The sign is tested before the cast,
// which would turn a negative index into a huge one; the last test rejects a null row.
bool LoginBonusDialog::HasTodaysRow(const LoginBonusDto& dto) {
  return dto.mstBonusList && dto.bonusIndex >= 0 &&
         static_cast<size_t>(dto.bonusIndex) < dto.mstBonusList->size() &&
         (*dto.mstBonusList)[static_cast<size_t>(dto.bonusIndex)];
}

void LoginBonusDialog::Open(const std::shared_ptr<LoginBonusDto>& dto) {
  if (!dto || !HasTodaysRow(*dto)) {
    engine::Log::Error("LoginBonusDialog.Open: no row for today's bonus");
    return;
  }
  loginBonusDto = dto;
  m_IsReceiveStarted = false;
  m_IsReceived = false;
  m_ReceivedTimes = 1;
  engine::Log::Info("LoginBonusDialog.Open: day " + std::to_string(dto->bonusIndex + 1));
  const auto& rows = *dto->mstBonusList;
  if (rows.size() < loginBonusContents.size()) {
    engine::Log::Warning("LoginBonusDialog.Open: the bonus table has " +
                         std::to_string(rows.size()) + " rows for " +
                         std::to_string(loginBonusContents.size()) + " days");
  }
  // Cells without a row are hidden; rows without a cell are not shown.
  for (size_t i = 0; i < loginBonusContents.size(); ++i) {
    LoginBonusContent* cell = loginBonusContents[i].Get();
    if (!cell) continue;
    const bool hasRow = i < rows.size() && rows[i];
    cell->GetGameObject().SetActive(hasRow);
    if (hasRow) cell->Initialize(dto->bonusIndex + 1, *rows[i]);
  }
  DialogWrapper::Open();
}

void LoginBonusDialog::OnClickReceiveButton() { engine::Forget(ReceiveLoginBonus(false)); }

void LoginBonusDialog::OnClickAdButton() {
  if (m_IsReceiveStarted) return;
  LoadingManager::OpenOverlay(30);
  // The video's callbacks may run after the screen has gone, so they hold a handle instead of
  // `this`.
  const engine::Ref<LoginBonusDialog> self(*this);
  AdVideo::Show(
      // Closed without a reward: the overlay goes unless the receive (which closes it) began.
      [self] {
        // With the dialog gone nothing can tell whether a receive began, so the overlay is closed
        // in that case as well.
        const LoginBonusDialog* live = self.Get();
        if (!live || !live->IsReceiveStarted()) LoadingManager::CloseOverlay();
      },
      [self] {
        if (LoginBonusDialog* live = self.Get()) engine::Forget(live->ReceiveLoginBonus(true));
      },
      [] { engine::Log::Info("動画再生失敗"); });
}

// Not a coroutine itself: it passes a handle to the static Receive, so no `this` is kept in the
// task across the wait.
engine::Task<> LoginBonusDialog::ReceiveLoginBonus(bool watchAd) {
  return Receive(engine::Ref<LoginBonusDialog>(*this), watchAd);
}

// A detached task holding the dialog only by `self`: the reply reaches the cache even when the
// screen goes meanwhile.
engine::Task<> LoginBonusDialog::Receive(engine::Ref<LoginBonusDialog> self, bool watchAd) {
  LoginBonusDialog* dialog = self.Get();
  if (!dialog || !dialog->loginBonusDto || dialog->m_IsReceiveStarted) co_return;
  // Shared ownership keeps this record alive across the wait, even if a new Open replaces
  // loginBonusDto.
  const std::shared_ptr<LoginBonusDto> dto = dialog->loginBonusDto;
  // Set before the first co_await, so a second click during the request returns at the check
  // above.
  dialog->m_IsReceiveStarted = true;
  // A retry repeats the same watchAd and meets the started check like a click, so it gets through
  // only once the flag is cleared.
  RetryAction retry = RetryAction::For<LoginBonusDialog>(
      *dialog,
      [watchAd](LoginBonusDialog& again) { engine::Forget(again.ReceiveLoginBonus(watchAd)); });
  wire::Ptr<UserDataMpo> reply;
  try {
    auto request =
        OrvessaController::ReceiveLoginBonus(SaveData::GenerateId(), dto->bonusIndex, watchAd);
    reply = co_await ServerCall::Run(std::move(request), std::move(retry));
  } catch (...) {
    // Clearing the flag makes both buttons usable again; the rethrow keeps the code below from
    // using an empty reply.
    if (LoginBonusDialog* live = self.Get()) live->m_IsReceiveStarted = false;
    throw;
  }
  GameData::SetUserDto(reply->userdata);

  LoginBonusDialog* live = self.Get();
  if (!live) co_return;
  // Depends on the HasTodaysRow check in Open, which covered the list, the index and the row.
  const MstLoginBonusDto& row = *(*dto->mstBonusList)[static_cast<size_t>(dto->bonusIndex)];
  // The row holds the single amount, so the doubling is repeated here for display: 50 is listed as
  // 100 after a video.
  const int times = watchAd ? 2 : 1;
  live->m_IsReceived = true;
  live->m_ReceivedTimes = times;
  HomeManager* home = HomeManager::Instance();
  live->receiveNodes.Begin();
  if (row.ticket > 0) {
    live->receiveNodes.Add(home ? home->GetSprite(AtlasType::Game, "icon_bingocoin") : nullptr,
                           row.ticket * times);
  }
  if (row.free_item_list) {
    const auto& items = *row.free_item_list;
    for (size_t kind = 0; kind < items.size(); ++kind) {
      if (items[kind] <= 0) continue;
      live->receiveNodes.Add(home ? home->GetIconRareSprite(static_cast<int>(kind) + 1) : nullptr,
                             items[kind] * times);
    }
  }
  live->receiveNodes.End();
  if (Dialog* received = live->receivedDialog.Get()) received->Open(true);
}

}  // namespace Orvessa::Home
