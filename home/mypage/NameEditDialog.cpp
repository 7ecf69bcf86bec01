/*
 * Fills the name field from the cached account on opening, and on OK sends the name with the
 * account's present icon.
 */
#include "home/mypage/NameEditDialog.h"

#include "foundation/data/GameData.h"
#include "services/PlatformServices.h"

namespace Orvessa::Home {

void NameEditDialog::Open() {
  BeginNameEntry(GameData::UserDto()->name.value_or(""));
  DialogWrapper::Open();
}

void NameEditDialog::Ok() {
  // Only a changed name is logged as an event; the update below goes out either way.
  if (NameText() != GameData::UserDto()->name.value_or("")) {
    if (PlatformServices* services = PlatformServices::Current())
      services->Firebase.Analytics.SendEvent("tutorial_change_name");
  }
  engine::Forget(UpdateProfile());
}

engine::Task<> NameEditDialog::UpdateProfile() {
  return SendProfile(engine::Ref<ProfileDialog>(*this), NameText(),
                     GameData::UserDto()->icon.value_or(""));
}

}  // namespace Orvessa::Home
