#pragma once
// The seam between the rules and the computer rivals: the game deals the rivals' seats (their
// card counts and bingo delays, drawn from the game's random source) and then hands them each
// call and each frame; the rivals answer with the bingos they register, which take places in the
// same counter as the player's claims.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvessa::Game {

// One rival as the set-up drew it.
struct RivalSeat {
  std::string name;
  std::string icon;
  std::vector<float> bingoDelays;  // one per card, seconds
};

class RivalField {
public:
  virtual ~RivalField() = default;
  // Once, at set-up: the seats and the game's column pools (extended with the rival-only numbers).
  virtual void SetUp(const std::vector<RivalSeat>& seats,
                     const std::array<std::vector<std::int32_t>, 5>& pools) = 0;
  virtual void OnBallCalled(std::int32_t number) = 0;
  // One frame of scaled time; answers the number of bingos registered in it.
  virtual int Update(float deltaTime) = 0;
};

}  // namespace Orvessa::Game
