/*
 * Stores the deletion request as a persistent flag and, when the app loads with the flag still
 * set, finishes the job by erasing the settings store.
 */
#include "title/account/AccountDeletionManagerBase.h"

#include "engine/core/Engine.h"
#include "foundation/data/StoredSetting.h"

namespace Orvessa::Title {

bool AccountDeletionManagerBase::IsRequested() {
  return StoredSetting::ReadBool(IsRequestedKey, false);
}

void AccountDeletionManagerBase::SetIsRequested(bool value) {
  StoredSetting::WriteBool(IsRequestedKey, value);
}

void AccountDeletionManagerBase::OnAppLoad() {
  if (IsRequested()) {
    EraseDeviceSettings();
  }
}

void AccountDeletionManagerBase::EraseDeviceSettings() {
  engine::SettingsStore& store = StoredSetting::Store();
  // This removes the request flag too, so the erase does not repeat at the following start.
  store.DeleteAll();
  store.Flush();
}

void AccountDeletionManagerBase::OnClickDeleteButton() { engine::Forget(RequestAccountDeletion()); }

void AccountDeletionManagerBase::OnClickQuitButton() {
  engine::Engine::Current().GetApplication().Quit();
}

}  // namespace Orvessa::Title
