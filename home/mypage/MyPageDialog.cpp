/*
 * Lets the user edit a name and icon and switch between three tabs. Open copies the icon from
 * GameData into m_ChosenIcon, ChangeIcon replaces it from the chooser, and Close compares name and
 * icon with GameData to pick a plain close or a profile send. tutorialOpen marks a single opening:
 * TutorialOpen sets it and Close clears it.
 */
#include "home/mypage/MyPageDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/GameData.h"
#include "foundation/widgets/UserLevelView.h"
#include "home/HomeManager.h"
#include "home/mypage/ProfileTabs.h"
#include "home/mypage/UserIconSelectDialog.h"
#include "home/mypage/UserIconToggle.h"
#include "home/presents/PresentTab.h"
#include "services/PlatformServices.h"

namespace Orvessa::Home {
namespace {

void SendAnalytics(std::string_view name) {
  if (PlatformServices* services = PlatformServices::Current())
    services->Firebase.Analytics.SendEvent(name);
}

// In the order of `toggles`, which ToggleTab matches to this array by position.
constexpr MyPageDialog::Tab kTabs[] = {MyPageDialog::Tab::Item, MyPageDialog::Tab::Data,
                                       MyPageDialog::Tab::Present};

}  // namespace

void MyPageDialog::Open() {
  const UserDto& user = *GameData::UserDto();
  // Close compares against the same fallback, so an unset icon left alone does not count as a
  // change.
  m_ChosenIcon = user.icon.value_or("");
  ShowIcon(userIconImage.Get());
  if (UserIconSelectDialog* chooser = userIconSelectDialog.Get()) {
    // Under this page's key, so a second opening does not add it twice.
    chooser->CloseStartEvent().AddListener(engine::KeyOf(*this), [handle = engine::Ref(*this)] {
      if (MyPageDialog* live = handle.Get()) live->ChangeIcon();
    });
  }
  BeginNameEntry(user.name.value_or(""));
  if (UserLevelView* level = userLevelView.Get()) level->Initialize(user);
  InitializeTab(Tab::Item);
  if (!toggles.empty()) {
    // Set without notifying, since InitializeTab has already filled and shown this tab.
    if (engine::Toggle* first = toggles.front().Get()) first->SetIsOnWithoutNotify(true);
  }
  if (engine::GameObject* overlay = tutorial.Get()) overlay->SetActive(tutorialOpen);
  DialogWrapper::Open();
}

void MyPageDialog::TutorialOpen() {
  // Must come before Open, which reads the flag to show or hide the tutorial overlay.
  tutorialOpen = true;
  Open();
}

void MyPageDialog::Close() {
  const UserDto& user = *GameData::UserDto();
  const bool nameChanged = NameText() != user.name.value_or("");
  const bool iconChanged = m_ChosenIcon != user.icon.value_or("");
  // Nothing to send, so the page closes at once. On the other path this method does not call
  // DialogWrapper::Close itself; it only starts the send.
  if (!nameChanged && !iconChanged) {
    DialogWrapper::Close();
    tutorialOpen = false;
    return;
  }
  if (nameChanged) SendAnalytics("change_name");
  // Reads tutorialOpen, so the flag is cleared only after this.
  if (tutorialOpen && iconChanged) SendAnalytics("tutorial_change_icon");
  engine::Forget(UpdateProfile());
  tutorialOpen = false;
}

void MyPageDialog::InitializeTab(Tab tab) {
  switch (tab) {
    case Tab::Item:
      if (ItemTab* items = itemTab.Get()) items->Initialize();
      break;
    case Tab::Data:
      if (DataTab* data = dataTab.Get()) data->Initialize();
      break;
    case Tab::Present:
      if (PresentTab* presents = presentTab.Get()) presents->Initialize();
      break;
  }
  // Runs after the chosen tab is filled, so it appears with current contents; the other tabs are
  // hidden in the same pass.
  for (const Tab each : kTabs) {
    if (engine::GameObject* object = TabObject(each)) object->SetActive(each == tab);
  }
}

void MyPageDialog::ToggleTab() {
  // Reads the state of each toggle instead of being told which one changed, and stops at the
  // shorter of the two lists.
  for (size_t i = 0; i < toggles.size() && i < std::size(kTabs); ++i) {
    if (const engine::Toggle* toggle = toggles[i].Get(); toggle && toggle->IsOn())
      InitializeTab(kTabs[i]);
  }
}

void MyPageDialog::ChangeIcon() {
  const UserIconSelectDialog* chooser = userIconSelectDialog.Get();
  const UserIconToggle* selected = chooser ? chooser->SelectedIcon() : nullptr;
  // No selection, or the icon already chosen, leaves the page and header as they are.
  if (!selected || selected->IconName() == m_ChosenIcon) return;
  m_ChosenIcon = selected->IconName();
  ShowIcon(userIconImage.Get());
  // The header changes at once too, ahead of the send that Close may start.
  ShowIcon(headerUserIcon.Get());
}

engine::Task<> MyPageDialog::UpdateProfile() {
  // Passes a handle with the name and icon as they are at this moment.
  return SendProfile(engine::Ref<ProfileDialog>(*this), NameText(), m_ChosenIcon);
}

// Draws m_ChosenIcon, so callers set that first. Without a HomeManager the image's sprite is set
// to null.
void MyPageDialog::ShowIcon(engine::Image* image) const {
  if (!image) return;
  HomeManager* home = HomeManager::Instance();
  image->SetSprite(home ? home->GetSprite(AtlasType::Collection, "image_collection_" + m_ChosenIcon)
                        : nullptr);
}

// Gives null for a tab that is not set in the scene, which InitializeTab then skips.
engine::GameObject* MyPageDialog::TabObject(Tab tab) const {
  switch (tab) {
    case Tab::Item:
      return itemTab ? &itemTab->GetGameObject() : nullptr;
    case Tab::Data:
      return dataTab ? &dataTab->GetGameObject() : nullptr;
    case Tab::Present:
      return presentTab ? &presentTab->GetGameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace Orvessa::Home
