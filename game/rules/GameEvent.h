#pragma once
// What the rules tell the presentation: each call, mark, daub, claim and end, in the order they
// happened. The game scene drains them every frame to start its animations and sounds.

#include <cstdint>

namespace Orvessa::Game {

enum class GameEventType {
  BallCalled,      // number; place = how many balls have been called
  SquareMarked,    // a tap marked a square without daubing it
  SquareUnmarked,  // a tap took a mark away
  SquareDaubed,    // a square was daubed
  BingoClaimed,    // card took place
  BingoMissed,     // a claim on a card without a complete line
  RivalBingo,      // place taken by a rival
  Finished,        // the game ended normally
  Retired,         // the player left the game
};

struct GameEvent {
  GameEventType type;
  int card = -1;
  int row = -1;
  int column = -1;
  std::int32_t number = 0;
  std::int32_t place = 0;

  friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

}  // namespace Orvessa::Game
