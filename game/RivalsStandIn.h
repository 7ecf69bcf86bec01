#pragma once
// Until the computer rivals are built, their seats are dealt (their cards count toward the bingo
// limit) but nobody plays them: this stand-in says so once and registers no bingo.

#include "game/rules/RivalField.h"

namespace Orvessa {

class RivalsStandIn final : public Game::RivalField {
public:
  void SetUp(const std::vector<Game::RivalSeat>& seats, const std::array<std::vector<std::int32_t>, 5>& pools) override;
  void OnBallCalled(std::int32_t) override {}
  int Update(float) override { return 0; }
};

}  // namespace Orvessa
