/*
 * Builds the stage list from the master data and sets each row's lock state from the player's
 * current stage. Opening the dialog goes through the stages in order, reuses or makes a row for
 * each, and lets the row initialize itself before the dialog is shown. A tap on a row opens the
 * collection list for its stage.
 */
#include "home/stage/StageList.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEffects.h"
#include "foundation/data/GameData.h"
#include "home/HomeManager.h"
#include "home/collection/CollectionListDialog.h"
#include "home/stage/StageInfoView.h"

namespace Orvessa::Home {

void StageConfirmationButton::Initialize(int stage) {
  stageId = stage;
  const UserDto& user = *GameData::UserDto();
  const int current = user.current_stage;
  const std::optional<int> total = StageInfoView::CollectionNum(stage);
  // A stage without a known total compares against 0, so it is never taken for incomplete and
  // stays ungreyed when current.
  const bool isIncompleteCurrent =
      stage == current && StageInfoView::CollectedCount(user) < total.value_or(0);
  // With the player on stage 5, row 5 is open, row 6 has the lock alone and row 7 gets the filter
  // too.
  if (engine::GameObject* filter = lockFilter.Get()) filter->SetActive(stage > current + 1);
  if (engine::GameObject* lock = lockImage.Get()) lock->SetActive(stage > current);
  if (engine::UIGreyOut* grey = uIEffect.Get())
    grey->SetGrey(stage > current || isIncompleteCurrent);
  if (engine::Button* tap = button.Get()) tap->SetInteractable(stage <= current);
  if (engine::Image* picture = bg.Get()) {
    if (HomeManager* home = HomeManager::Instance()) {
      picture->SetSprite(home->GetSprite(AtlasType::BG, "bg_stage_" + std::to_string(stage)));
    }
  }
  if (StageInfoView* info = stageInfoView.Get()) info->Set(stage);
}

void StageConfirmationButton::OnClick() {
  if (CollectionListDialog* list = collectionListDialog.Get())
    list->Open(stageId, GameData::UserDto());
}

void StageListDialog::Open() {
  const auto& stages = GameData::MstStageList();
  const size_t count = stages ? stages->size() : 0;
  for (size_t i = 0; i < count; ++i) {
    // A row whose object has been destroyed reads as null and is replaced in its own slot, which
    // keeps slot i on stage i + 1.
    StageConfirmationButton* row = i < createdButtons.size() ? createdButtons[i].Get() : nullptr;
    if (!row) {
      if (!makeRow) break;
      row = &makeRow();
      row->GetGameObject().SetName("StageConfirmationButton");
      if (i < createdButtons.size()) {
        createdButtons[i] = row;
      } else {
        createdButtons.push_back(row);
      }
    }
    row->Initialize(static_cast<int>(i) + 1);
    row->GetGameObject().SetActive(true);
  }
  // Rows left from an earlier, longer list are hidden, not destroyed, so a later opening can use
  // them again.
  for (size_t i = count; i < createdButtons.size(); ++i) {
    if (StageConfirmationButton* row = createdButtons[i].Get())
      row->GetGameObject().SetActive(false);
  }
  DialogWrapper::Open();
}

}  // namespace Orvessa::Home
