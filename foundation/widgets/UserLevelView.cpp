/*
 * Draws a level number, an experience fraction and a fill bar from an account record, and can roll
 * them from an older record to a newer one. Both routes measure experience between the table rows
 * of the current level and the next. The roll keeps its progress in member fields across frames
 * and ends by drawing the new record directly instead of relying on its own rounded sums.
 */
#include "foundation/widgets/UserLevelView.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/sound/SoundManager.h"
#include "records/account/UserDto.h"

namespace Orvessa {
namespace {

// The top level of the table, or nothing when it has no rows.
std::optional<int> MaxLevel() {
  // A std::out_of_range from the lookup becomes an empty result, so callers can log the fault and
  // go on instead of unwinding a roll halfway.
  try {
    return GameData::GetMaxLevel();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

std::optional<int> RequiredExp(int level) {
  const auto row = GameData::GetMstLevelByLevel(level);
  return row ? std::optional<int>(row->exp_required) : std::nullopt;
}

std::string SameRequirement(int level) {
  return "gives levels " + std::to_string(level) + " and " + std::to_string(level + 1) +
         " one requirement";
}

std::string Fraction(int numerator, int denominator) {
  return std::to_string(numerator) + " / " + std::to_string(denominator);
}

}  // namespace

void UserLevelView::LogTableFault(const std::string& what) {
  if (hasLoggedTableFault) {
    return;
  }
  hasLoggedTableFault = true;
  engine::Log::Error(GetGameObject().Path() + ": the level table " + what);
}

bool UserLevelView::MeasureLevel(int level, int exp) {
  const auto prev = RequiredExp(level);
  const auto next = RequiredExp(level + 1);
  if (!prev || !next) {
    // With both rows missing for level 5 the line names 5; with only the next one missing it names
    // 6.
    LogTableFault("has no row for level " + std::to_string(prev ? level + 1 : level));
    return false;
  }
  prevRequiredExp = *prev;
  nextRequiredExp = *next;
  expDiff = exp - prevRequiredExp;
  requiredExpDiff = nextRequiredExp - prevRequiredExp;
  // Logged but still a success, because ShowMeter can draw a difference of zero without dividing
  // by it.
  if (requiredExpDiff <= 0) {
    LogTableFault(SameRequirement(level));
  }
  return true;
}

void UserLevelView::ShowMeter(int expDiffValue, int requiredExpDiffValue) {
  if (engine::Label* label = expNumText.Get()) {
    label->SetText(Fraction(expDiffValue, requiredExpDiffValue));
  }
  if (engine::Image* meter = meterFillImage.Get()) {
    // Two levels with one requirement leave nothing to measure: the level counts as full.
    meter->SetFillAmount(requiredExpDiffValue > 0 ? static_cast<float>(expDiffValue) /
                                                        static_cast<float>(requiredExpDiffValue)
                                                  : 1.0f);
  }
}

void UserLevelView::Initialize(const UserDto& userDto) {
  hasLoggedTableFault = false;
  ShowRecord(userDto);
}

void UserLevelView::ShowRecord(const UserDto& userDto) {
  if (engine::Label* label = levelNumText.Get()) {
    label->SetText(std::to_string(userDto.level));
  }
  currentExpVolume = userDto.current_exp;
  currentLevel = userDto.level;
  engine::Image* meter = meterFillImage.Get();
  // Without a fill image the experience label is left as it was too; only the level number is
  // drawn.
  if (!meter) {
    return;
  }
  const auto maxLevel = MaxLevel();
  if (!maxLevel) {
    LogTableFault("has no rows");
    return;
  }
  // The top level has no next row, so the label shows the top requirement on both sides, such as
  // 5000 / 5000, or 0 / 0 if that row is missing.
  if (userDto.level >= *maxLevel) {
    const auto top = RequiredExp(*maxLevel).value_or(0);
    meter->SetFillAmount(1.0f);
    if (engine::Label* label = expNumText.Get()) {
      label->SetText(Fraction(top, top));
    }
    return;
  }
  if (!MeasureLevel(userDto.level, userDto.current_exp)) {
    return;
  }
  ShowMeter(expDiff, requiredExpDiff);
}

engine::Task<> UserLevelView::UpdateVolume(std::shared_ptr<const UserDto> preUserDto,
                                           std::shared_ptr<const UserDto> newUserDto,
                                           float seconds) {
  // Equal experience ends here without drawing anything, even when other fields of the two records
  // differ.
  if (!preUserDto || !newUserDto || preUserDto->current_exp == newUserDto->current_exp) {
    co_return;
  }
  // The component may be destroyed while the coroutine is suspended, so this reference is tested
  // after each wait, before any member is touched.
  const engine::Ref<UserLevelView> self(this);
  hasLoggedTableFault = false;
  tmpExpVolume = preUserDto->current_exp;
  currentExpVolume = newUserDto->current_exp;
  diffExp = newUserDto->current_exp - preUserDto->current_exp;
  currentLevel = preUserDto->level;
  countTime = seconds;
  time = seconds;
  SoundManager::PlaySe("se_charge_level");

  const auto maxLevel = MaxLevel();
  if (!maxLevel) {
    LogTableFault("has no rows");
    // Skips the loop, which reads *maxLevel and needs it to hold a value.
    time = 0.0f;
  }
  while (time > 0.0f) {
    // Already at the top there is no next level to measure against.
    if (currentLevel >= *maxLevel) {
      break;
    }
    // Measured before this frame's step is added, so the first pass draws the old record's
    // experience.
    if (!MeasureLevel(currentLevel, tmpExpVolume)) {
      break;
    }

    const float frame = engine::Engine::Current().GetTime().DeltaTime();
    // Each frame adds its share of the whole gain: with 100 to gain over 2 s, a 0.03 s frame is
    // worth 1.5 and adds 1. The lost fractions can leave the sum short of the target.
    tmpExpVolume +=
        static_cast<int>(frame / countTime * static_cast<float>(diffExp));  // toward zero
    if (engine::Label* label = levelNumText.Get()) {
      label->SetText(std::to_string(currentLevel));
    }
    ShowMeter(expDiff, requiredExpDiff);

    const auto reached = GameData::GetMstLevelByExp(tmpExpVolume);
    if (!reached) {
      LogTableFault("has no level for " + std::to_string(tmpExpVolume) + " experience");
      break;
    }
    currentLevel = reached->level;
    if (currentLevel == *maxLevel) {
      time = 0.0f;
      break;
    }
    time -= frame;
    co_await engine::NextFrame();
    if (!self) {
      throw engine::TaskCanceled();
    }
  }
  co_await engine::NextFrame();
  if (!self) {
    throw engine::TaskCanceled();
  }
  ShowRecord(*newUserDto);
}

}  // namespace Orvessa
