#pragma once
// The fixed data of the first-start tutorial game: its one card (columns B, I, N, G, O, rows 0
// to 4; the centre is free), the four balls it calls one step at a time, the squares its skill
// marks, and the step the player has reached (negative after a skip).

#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/BingoGame.h"

namespace Orvessa {

class TutorialData {
public:
  // The steps, by the value reached. Steps 8 and 9 are the home screen's.
  enum class Progress : std::int32_t {
    None = 0,
    EndPush1 = 1,
    EndMark1 = 2,
    EndMark2 = 3,
    EndMark3 = 4,
    EndUseSkill = 5,
    LastMark = 6,
    EndBingoButtonTap = 7,
    CollectCollection = 8,
    EndHomeEffect = 9,
  };

  static const std::vector<std::int32_t>& B();
  static const std::vector<std::int32_t>& I();
  static const std::vector<std::int32_t>& N();
  static const std::vector<std::int32_t>& G();
  static const std::vector<std::int32_t>& O();
  static const std::vector<std::int32_t>& BallPushList();
  static const std::array<std::int32_t, 3>& Marking_3_Target();
  // Every square the tutorial daubs: its balls and its skill's marks.
  static std::int32_t TotalHoles();

  // The step reached in this run of the program; 0 at start.
  static std::int32_t& CurrentTutorialProgress();
  static bool IsAt(Progress step) {
    return CurrentTutorialProgress() == static_cast<std::int32_t>(step);
  }

  // The rules' form of the tutorial's game.
  static Game::TutorialDeal Deal();
};

}  // namespace Orvessa
