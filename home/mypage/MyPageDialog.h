#pragma once
// The my page: the player's icon, name and level meter, and three tabs (items, play
// statistics, present box). The player may edit the name and pick another icon from the
// chooser; closing the page sends the changes (`UpdateProfile`) and the page stays open until
// the server took them, then closes. Nothing changed closes at once and sends nothing. The home
// start-up opens it as the icon-change tutorial (its overlay shown); a home-screen button opens
// it normally. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "home/mypage/ProfileDialog.h"

namespace engine {
class GameObject;
class Image;
class Toggle;
}  // namespace engine

namespace Orvessa {
class UserLevelView;
}

namespace Orvessa::Home {

class DataTab;
class ItemTab;
class PresentTab;
class UserIconSelectDialog;

class MyPageDialog final : public ProfileDialog {
public:
  enum class Tab { Item = 0, Data = 1, Present = 2 };

  // Scene settings.
  engine::Ref<engine::GameObject> tutorial;
  engine::Ref<engine::Image> userIconImage;
  engine::Ref<UserLevelView> userLevelView;
  engine::Ref<ItemTab> itemTab;
  engine::Ref<DataTab> dataTab;
  engine::Ref<PresentTab> presentTab;
  engine::Ref<UserIconSelectDialog> userIconSelectDialog;
  std::vector<engine::Ref<engine::Toggle>> toggles;  // the tab buttons, in Tab order
  engine::Ref<engine::Image> headerUserIcon;

  bool tutorialOpen = false;

  void Open() override;
  void TutorialOpen();
  // The close button: sends the changes first.
  void Close() override;

  void InitializeTab(Tab tab);
  void ToggleTab();
  void ChangeIcon();
  engine::Task<> UpdateProfile() override;

  // The icon id the page shows (the account's until the player picks another).
  const std::string& ChosenIcon() const { return m_ChosenIcon; }

private:
  void ShowIcon(engine::Image* image) const;
  engine::GameObject* TabObject(Tab tab) const;

  std::string m_ChosenIcon;
};

}  // namespace Orvessa::Home
