#pragma once
// The icon chooser of the my page: one toggle per collection piece the player owns (every piece
// of the stages before the current one, then the owned pieces of the current stage in ascending
// order), one of them on at a time. Toggles are made from the scene's template on first need,
// reused by position at every opening, and those not needed are hidden. The first opening
// switches on the account's icon; later ones keep the last selection. The my page reads the
// selection when the chooser starts to close.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"

namespace Orvessa {
struct UserDto;
}

namespace Orvessa::Home {

class UserIconToggle;

class UserIconSelectDialog final : public DialogWrapper {
public:
  // The scene's copy of the toggle template, made under the template's parent.
  std::function<UserIconToggle&()> originalUserIconToggle;
  std::vector<engine::Ref<UserIconToggle>> iconToggles;

  // The icon ids "{stage}_{piece}" the account may choose, in the chooser's order. A current
  // collection that cannot be read adds none of the current stage (logged).
  static std::vector<std::string> IconIds(const UserDto& user);

  void Open() override;
  // The first shown toggle that is on, or none.
  UserIconToggle* SelectedIcon() const;

private:
  bool m_HasOpened = false;
};

}  // namespace Orvessa::Home
