#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Orvessa {

struct UserDto;

// The player's level and experience meter, read against the level table of the server data
// cache. After a game it rolls from the old account record to the new one: the meter sweeps
// through each level in turn and restarts from empty at each level-up, and the end shows
// exactly what a direct Initialize of the new record shows. A level table it cannot read (no
// rows, a missing row, two levels with one requirement) never stops it: it shows what it can,
// logs one line and ends on the final state.
class UserLevelView : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Label> levelNumText;
  engine::Ref<engine::Image> meterFillImage;
  engine::Ref<engine::Label> expNumText;

  void Initialize(const UserDto& userDto);
  // Rolls over `time` seconds of scaled time; completes at once when the experience is equal.
  engine::Task<> UpdateVolume(std::shared_ptr<const UserDto> preUserDto,
                              std::shared_ptr<const UserDto> newUserDto, float time);

private:
  // Measures `exp` against the requirements of `level` and the next one (the meter fields);
  // false (logged) when the table lacks one of them.
  bool MeasureLevel(int level, int exp);
  void ShowMeter(int expDiffValue, int requiredExpDiffValue);
  void ShowRecord(const UserDto& userDto);
  // One line per Initialize or roll, however many steps find the same fault.
  void LogTableFault(const std::string& what);

  int currentExpVolume = 0;
  int currentLevel = 0;
  int nextRequiredExp = 0;
  int prevRequiredExp = 0;
  int expDiff = 0;
  int requiredExpDiff = 0;
  float countTime = 0.0f;
  float time = 0.0f;
  int tmpExpVolume = 0;
  int diffExp = 0;
  bool hasLoggedTableFault = false;
};

}  // namespace Orvessa
