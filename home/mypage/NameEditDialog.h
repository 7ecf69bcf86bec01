#pragma once
// The name editor that the home start-up opens for the name tutorial after the first game: the
// account's name in a field the edit button unlocks, and an OK button that sends the name (the
// account's icon unchanged) to the server, changed or not, and closes once the server took it.

#include "home/mypage/ProfileDialog.h"

namespace Orvessa::Home {

class NameEditDialog final : public ProfileDialog {
public:
  void Open() override;
  void Ok();
  engine::Task<> UpdateProfile() override;
};

}  // namespace Orvessa::Home
