#include "game/rules/AttentivePlayer.h"

namespace Orvessa::Game {

int PlayAttentively(BingoGame& game) {
  if (game.State() != GameState::Play) return 0;
  int taps = 0;
  for (int card = 0; card < game.CardCount(); ++card) {
    for (int row = 0; row < Card::kSize; ++row) {
      for (int column = 0; column < Card::kSize; ++column) {
        const Square& square = game.CardAt(card).At(row, column);
        if (game.CardAt(card).IsEnded() || square.hole || !game.IsCalled(square.number)) continue;
        // A mark made before the call takes one tap away before the daubing tap.
        if (square.marked) {
          game.TapSquare(card, row, column);
          ++taps;
        }
        game.TapSquare(card, row, column);
        ++taps;
      }
    }
    if (game.CardAt(card).CanBingo()) game.TapBingo(card);
  }
  return taps;
}

}  // namespace Orvessa::Game
