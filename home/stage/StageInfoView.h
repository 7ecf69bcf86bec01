#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "records/account/UserDto.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Orvessa::Home {

class CollectionListDialog;

// A stage label with its collection count and meter ("Stage 3", "4/10"): on the home screen
// for the player's current stage, in the stage list for any stage. A stage below the player's
// counts as complete, one above as empty. A stage the master list lacks shows no count and
// logs one line; nothing throws.
class StageInfoView : public engine::Component {
public:
  engine::Ref<engine::Label> stageText;
  engine::Ref<engine::Label> collectionRateText;
  engine::Ref<engine::Image> collectionMeterFillImage;
  engine::Ref<CollectionListDialog> collectionListDialog;
  int currentStageCache = -1;

  void Set(const UserDto& userDto);
  void Set(int stageId);
  // The meter and count of the account's current stage; the label stays.
  void UpdateMeter();
  void Initialize();
  void OnClick();

  // The collected pieces of the account's current stage; an unreadable list counts none (logged).
  static int CollectedCount(const UserDto& userDto);
  // The master row's piece count of a stage, or none (logged) when the list lacks the stage.
  static std::optional<int> CollectionNum(int stageId);

private:
  void Show(int stageId, int collected, std::optional<int> total);
  void ShowMeter(int collected, std::optional<int> total);
};

}  // namespace Orvessa::Home
