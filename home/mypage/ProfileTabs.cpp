/*
 * Writes item counts and play statistics from the cached account into the tabs' labels; the
 * account must be loaded first.
 */
#include "home/mypage/ProfileTabs.h"

#include <string>

#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"

namespace Orvessa::Home {
namespace {

void Show(const engine::Ref<engine::Label>& label, int value) {
  if (engine::Label* live = label.Get()) live->SetText(std::to_string(value));
}

}  // namespace

void ItemDetail::Initialize() {
  // Ids start at 1 but the stock is indexed from 0, so id 1 reads entry 0.
  if (engine::Label* label = numText.Get())
    label->SetText("\u00D7" + std::to_string(GameData::UserDto()->GetTotalItem(id - 1)));
}

void ItemTab::Initialize() {
  for (const auto& item : items) {
    if (ItemDetail* row = item.Get()) row->Initialize();
  }
}

void DataTab::Initialize() {
  const UserDto& user = *GameData::UserDto();
  // The current stage is not cleared yet: stage 5 shows 4.
  Show(clearedStageNumText, user.current_stage - 1);
  Show(totalCardNumText, user.total_card);
  Show(totalBingoNumText, user.total_bingo);
}

}  // namespace Orvessa::Home
