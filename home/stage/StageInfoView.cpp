/*
 * Turns a stage id into a label, a count and a meter. Both Set overloads end in Show, which passes
 * the numbers to ShowMeter and remembers the stage that OnClick opens; UpdateMeter refreshes the
 * numbers alone. The account is read from GameData, so it must be loaded before Initialize, Set by
 * id or UpdateMeter runs.
 */
#include "home/stage/StageInfoView.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/util/PlaceholderText.h"
#include "home/collection/CollectionListDialog.h"

namespace Orvessa::Home {

int StageInfoView::CollectedCount(const UserDto& userDto) {
  try {
    return static_cast<int>(userDto.GetCollectionList().size());
  } catch (const std::exception& failure) {
    engine::Log::Error(std::string("current_collection is unreadable: ") + failure.what());
    return 0;
  }
}

std::optional<int> StageInfoView::CollectionNum(int stageId) {
  const auto& stages = GameData::MstStageList();
  // Ids count from 1 and rows from 0, so stage 3 reads index 2. An id of 0 must fail here, or the
  // subtraction would wrap to a huge index.
  if (stages && stageId >= 1 && static_cast<size_t>(stageId) <= stages->size()) {
    if (const auto& row = (*stages)[static_cast<size_t>(stageId) - 1]) return row->collection_num;
  }
  engine::Log::Error("no stage row for stage " + std::to_string(stageId));
  return std::nullopt;
}

void StageInfoView::Set(const UserDto& userDto) {
  Show(userDto.current_stage, CollectedCount(userDto), CollectionNum(userDto.current_stage));
}

void StageInfoView::Set(int stageId) {
  const UserDto& user = *GameData::UserDto();
  const std::optional<int> total = CollectionNum(stageId);
  int collected = 0;
  // The account's list covers the current stage only, so an earlier stage shows its own total as
  // collected: 10 pieces read "10/10".
  if (stageId < user.current_stage) {
    collected = total.value_or(0);
  } else if (stageId == user.current_stage) {
    collected = CollectedCount(user);
  }
  Show(stageId, collected, total);
}

void StageInfoView::UpdateMeter() {
  const UserDto& user = *GameData::UserDto();
  ShowMeter(CollectedCount(user), CollectionNum(user.current_stage));
}

void StageInfoView::Initialize() { Set(*GameData::UserDto()); }

void StageInfoView::OnClick() {
  if (CollectionListDialog* list = collectionListDialog.Get())
    list->Open(currentStageCache, GameData::UserDto());
}

void StageInfoView::Show(int stageId, int collected, std::optional<int> total) {
  if (engine::Label* label = stageText.Get()) {
    label->SetText(
        PlaceholderText::Fill(Localization::GetText("stage_num"), std::to_string(stageId)));
  }
  ShowMeter(collected, total);
  currentStageCache = stageId;
}

void StageInfoView::ShowMeter(int collected, std::optional<int> total) {
  if (engine::Label* label = collectionRateText.Get()) {
    label->SetText(total ? std::to_string(collected) + "/" + std::to_string(*total) : "-/-");
  }
  if (engine::Image* fill = collectionMeterFillImage.Get()) {
    // 4 of 10 fills 0.4; a missing or zero total leaves the meter empty and avoids dividing by
    // zero.
    fill->SetFillAmount(
        total && *total > 0 ? static_cast<float>(collected) / static_cast<float>(*total) : 0.0f);
  }
}

}  // namespace Orvessa::Home
