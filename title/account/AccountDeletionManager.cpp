#include "title/account/AccountDeletionManager.h"

#include <utility>

#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "server/OrvessaController.h"
#include "server/ServerCall.h"

namespace Orvessa::Title {
namespace {

// A failed request deleted nothing on the server, so the next start must not erase the
// device's only copy of the account id. Maintenance counts too: the server refused the
// request. Only a request that never ended (the app was closed) leaves the flag set.
void ClearRequest(const std::exception_ptr&) { AccountDeletionManagerBase::SetIsRequested(false); }

}  // namespace

engine::Task<> AccountDeletionManager::RequestAccountDeletion() {
  return Request(engine::Ref<AccountDeletionManager>(this));
}

engine::Task<> AccountDeletionManager::Request(engine::Ref<AccountDeletionManager> self) {
  AccountDeletionManager* manager = self.Get();
  if (!manager) {
    co_return;
  }
  SetIsRequested(true);
  RetryAction retry = RetryAction::For<AccountDeletionManager>(
      *manager, [](AccountDeletionManager& again) { engine::Forget(again.RequestAccountDeletion()); });

  auto call = ServerCall::Run(OrvessaController::DeleteAccount(SaveData::GenerateId()), std::move(retry),
                                     ClearRequest);
  co_await std::move(call);

  EraseDeviceSettings();  // the flag goes with every other key
  GameData::Reset();

  manager = self.Get();
  if (!manager) {
    co_return;
  }
  if (Dialog* confirm = manager->confirmDialog.Get()) {
    confirm->Close();
  }
  if (Dialog* complete = manager->completeDialog.Get()) {
    complete->Open(true);
  }
}

}  // namespace Orvessa::Title
