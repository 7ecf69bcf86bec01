/*
 * Turns a dialog animation kind into its controller's name through a table indexed by the enum
 * value, and builds the controller's asset path from that name.
 */
#include "foundation/dialog/DialogAnimation.h"

#include <array>

std::optional<std::string_view> DialogAnimationUtils::ToName(DialogAnimation kind) {
  // The order must follow the enum's values: LoadingDialog is 8, so it picks "Loading Dialog".
  static constexpr std::array<std::string_view, 10> kNames = {
      "Dialog A",         "Dialog B", "LevelUpDialog", "ResultDialog",   "LoginBonusDialog",
      "StageClearDialog", "PopUp",    "ReadyDialog",   "Loading Dialog", "Spin Dialog"};
  const auto index = static_cast<int>(kind);
  if (index < 0 || index >= static_cast<int>(kNames.size())) {
    return std::nullopt;
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<std::string> DialogAnimationUtils::ToPath(DialogAnimation kind) {
  const auto name = ToName(kind);
  if (!name) {
    return std::nullopt;
  }
  return "Assets/Animations/Dialog/" + std::string(*name) + ".controller";
}
