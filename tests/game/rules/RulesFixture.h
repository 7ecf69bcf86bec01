#pragma once
// Stage rows and small helpers shared by the rules' tests.

#include <array>
#include <cstdint>
#include <vector>

#include "game/rules/BingoGame.h"
#include "game/rules/RivalField.h"

namespace Orvessa::Game::testing {

// Ten numbers a column for the player and five more for the rivals: all 75 are called.
inline MstStageDto FullStage(std::int32_t percent = 50) {
  MstStageDto stage;
  stage.stage_id = 1;
  stage.price = 100;
  stage.bingo_limit_percent = percent;
  stage.b_num = stage.i_num = stage.n_num = stage.g_num = stage.o_num = 10;
  stage.b_cpu_add_num = stage.i_cpu_add_num = stage.n_cpu_add_num = stage.g_cpu_add_num =
      stage.o_cpu_add_num = 5;
  stage.rivals_card_min = 1;
  stage.rivals_card_max = 3;
  return stage;
}

inline GameSetUp SetUpOf(const MstStageDto& stage, std::int32_t cards, int rivals = 0) {
  GameSetUp setUp;
  setUp.stage = stage;
  setUp.cardCount = cards;
  for (int k = 0; k < rivals; ++k) setUp.rivals.push_back({"rival" + std::to_string(k), "1"});
  return setUp;
}

// Rivals that register bingos when told to, and remember what they were handed.
class ScriptedRivals final : public RivalField {
public:
  void SetUp(const std::vector<RivalSeat>& seats,
             const std::array<std::vector<std::int32_t>, 5>&) override {
    seatCount = static_cast<int>(seats.size());
  }
  void OnBallCalled(std::int32_t number) override { calls.push_back(number); }
  int Update(float) override { return std::exchange(pendingBingos, 0); }

  int seatCount = 0;
  int pendingBingos = 0;
  std::vector<std::int32_t> calls;
};

// Runs frames of 1/60 s until the predicate holds or the frame budget is spent.
template <class Predicate>
int RunUntil(BingoGame& game, Predicate done, int maxFrames = 60 * 60 * 8) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return frame;
    game.Frame(1.0f / 60.0f);
  }
  return -1;
}

}  // namespace Orvessa::Game::testing
