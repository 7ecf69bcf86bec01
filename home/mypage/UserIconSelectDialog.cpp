/*
 * Works out which icons the account may choose and fits a reusable row of toggles to that list.
 * Open reads the earlier selection, gives each toggle an id by position, then hides the surplus
 * and restores the selection by id.
 */
#include "home/mypage/UserIconSelectDialog.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/GameData.h"
#include "home/mypage/UserIconToggle.h"
#include "records/account/UserDto.h"

namespace Orvessa::Home {
namespace {

std::string IconId(int stage, int piece) {
  return std::to_string(stage) + "_" + std::to_string(piece);
}

}  // namespace

std::vector<std::string> UserIconSelectDialog::IconIds(const UserDto& user) {
  std::vector<std::string> ids;
  // Stops before the current stage, whose pieces are added below from the owned list. A stage
  // without a record is skipped, and the rest still count.
  for (int stage = 1; stage < user.current_stage; ++stage) {
    const std::shared_ptr<MstStageDto> row = GameData::GetStage(stage);
    if (!row) {
      engine::Log::Warning("UserIconSelectDialog: no stage " + std::to_string(stage));
      continue;
    }
    for (int piece = 1; piece <= row->collection_num; ++piece) ids.push_back(IconId(stage, piece));
  }
  std::vector<std::int32_t> owned;
  try {
    owned = user.GetCollectionList();
  } catch (const std::exception&) {
    engine::Log::Error("UserIconSelectDialog: the current collection cannot be read");
  }
  // Sorted first because `unique` drops only neighbouring repeats: 3, 1, 3 becomes 1, 3.
  std::sort(owned.begin(), owned.end());
  owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
  for (const std::int32_t piece : owned) ids.push_back(IconId(user.current_stage, piece));
  return ids;
}

void UserIconSelectDialog::Open() {
  const UserDto& user = *GameData::UserDto();
  // The first opening starts on the account's icon; later ones keep the last choice.
  std::string selected = user.icon.value_or("");
  // Must be read before the loops below give the toggles new ids and states.
  if (m_HasOpened) {
    const UserIconToggle* last = SelectedIcon();
    selected = last ? last->IconName() : std::string();
  }
  m_HasOpened = true;
  const std::vector<std::string> ids = IconIds(user);
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i == iconToggles.size()) {
      if (!originalUserIconToggle) break;
      iconToggles.push_back(&originalUserIconToggle());
    }
    UserIconToggle* icon = iconToggles[i].Get();
    if (!icon) continue;
    icon->GetGameObject().SetActive(true);
    // Needed at every opening, since a hidden toggle has dropped its sprite.
    icon->Initialize(ids[i]);
  }
  for (size_t i = 0; i < iconToggles.size(); ++i) {
    UserIconToggle* icon = iconToggles[i].Get();
    if (!icon) continue;
    const bool isShown = i < ids.size();
    if (!isShown) icon->GetGameObject().SetActive(false);
    // Matches by id, not position, because a newly owned piece can shift the later ones.
    if (engine::Toggle* toggle = icon->Toggle())
      toggle->SetIsOnWithoutNotify(isShown && icon->IconName() == selected);
  }
  DialogWrapper::Open();
}

UserIconToggle* UserIconSelectDialog::SelectedIcon() const {
  for (const auto& ref : iconToggles) {
    UserIconToggle* icon = ref.Get();
    if (!icon || !icon->GetGameObject().IsActiveSelf()) continue;
    if (const engine::Toggle* toggle = icon->Toggle(); toggle && toggle->IsOn()) return icon;
  }
  return nullptr;
}

}  // namespace Orvessa::Home
