#pragma once

#include <optional>
#include <string>
#include <string_view>

// The ten standard animation controllers the dialogs are built with. Only the scenes use this
// to say which one a dialog carries; nothing reads it at run time.
enum class DialogAnimation {
  A = 0,
  B = 1,
  LevelUpDialog = 2,
  ResultDialog = 3,
  LoginBonusDialog = 4,
  StageClearDialog = 5,
  PopUp = 6,
  ReadyDialog = 7,
  LoadingDialog = 8,
  SpinDialog = 9,
};

class DialogAnimationUtils {
public:
  DialogAnimationUtils() = delete;

  // The controller's name ("Dialog A", "Loading Dialog", ...); nothing outside the ten kinds.
  static std::optional<std::string_view> ToName(DialogAnimation kind);
  // The controller's editor path: "Assets/Animations/Dialog/<name>.controller".
  static std::optional<std::string> ToPath(DialogAnimation kind);
};
