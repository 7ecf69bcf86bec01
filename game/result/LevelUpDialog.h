#pragma once
// The level-up panel the home screen shows after a game that raised the player's level: the
// level before and after, and the bingo coins and skills the levels reached bring. Its button
// closes it and plays the gain effects of both into the home screen's counters, then sets End.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "records/account/UserDto.h"
#include "records/game/ResultRecords.h"

class Dialog;

namespace engine {
class Label;
}  // namespace engine

namespace Orvessa {
class UserAssetsEffect;
}  // namespace Orvessa

namespace Orvessa::Result {

class LevelUpDialog final : public engine::Component {
public:
  engine::Ref<Dialog> dialog;
  engine::Ref<engine::Label> preLevelText;
  engine::Ref<engine::Label> afterLevelText;
  engine::Ref<engine::Label> getBingoCoinNumText;
  engine::Ref<engine::Label> getSkillNumText;
  engine::Ref<UserAssetsEffect> userAssetsEffect;

  // The level after the game is the current account's (GameData).
  void Show(const ResultRewardDto& rewardDto, const UserDto& preUserData);
  void Close();
  bool End() const { return m_End; }
  std::int32_t GetItemNum() const { return getItemNum; }
  std::int32_t GetBingoCoinNum() const { return getBingoCoinNum; }

private:
  engine::Task<> CloseRoutine();

  std::int32_t getItemNum = 0;
  std::int32_t getBingoCoinNum = 0;
  bool m_IsClosing = false;
  bool m_End = false;
};

}  // namespace Orvessa::Result
