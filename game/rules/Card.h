#pragma once
// One player card of the rules: a 5 x 5 grid of squares dealt from the game's column pools
// (columns B, I, N, G, O), its daubs, its reaches and its bingo. The card knows nothing of the
// calls; the game tells it which taps land on a called number.

#include <array>
#include <cstdint>
#include <vector>

namespace Orvessa::Game {

// The kind of a square: every square starts Normal; skill landings give the special kinds.
enum class SquareKind : std::int32_t { Normal = 0, Bingo = 1, Free = 2, Get_Exp = 3, Get_Coin = 4 };

struct Square {
  std::int32_t number = 0;
  bool hole = false;       // daubed: the free centre, a free mark, or a tap on a called number
  bool marked = false;     // the player's mark, toggled by each tap
  bool free = false;       // the centre or a skill's free mark
  bool bingoFlag = false;  // part of a complete line, or a daubed instant-bingo square
  bool reachFlag = false;  // daubing it would complete a line
  bool shine = false;      // one of the daubed squares of a line that lacks one square
  SquareKind kind = SquareKind::Normal;
};

// What a tap on a square did.
// InstantBingo: the daub of an instant-bingo square, which claims the card's bingo at once.
enum class TapOutcome { Ignored, Marked, Unmarked, Daubed, InstantBingo };

class Card {
public:
  static constexpr int kSize = 5;
  static constexpr int kCentre = 2;
  // The lines of a card: five rows, five columns, two diagonals and the four corners together.
  static constexpr int kLineCount = 13;

  // Square [r, c] takes element r of pool c; the centre is free (daubed, and keeps its number).
  void Deal(const std::array<std::vector<std::int32_t>, kSize>& pools);

  const Square& At(int row, int column) const { return m_Squares[Index(row, column)]; }

  // The player's tap on a square. A daubed square, or any square of an ended card, ignores it;
  // otherwise it toggles the mark, and a mark on a called number (isCalled) daubs the square.
  TapOutcome Tap(int row, int column, bool isCalled);

  // Daubs a square: counts it, and either starts an instant bingo (kind Bingo) or refreshes the
  // reaches. True when the daub was an instant-bingo square's.
  bool CorrectHole(int row, int column);

  // A skill's free mark: the square becomes free and daubed. A square that is already daubed is
  // left as it is (not counted again); false then.
  bool LandFree(int row, int column);
  // A skill's special kind on an undaubed square; false (and no change) on a daubed one.
  bool LandKind(int row, int column, SquareKind kind);

  // Sets the bingo flag on every square of every complete line; true when at least one is.
  bool CheckBingo();
  // Recomputes the reach markers and the shine of the daubed squares of lines lacking one square.
  void CheckReach();
  // Whether a complete line (or a daubed instant-bingo square) stands, as of the last check.
  bool CanBingo() const { return m_CanBingo; }

  // Ends the card with its place; the reach markers and shine go out.
  void Claim(std::int32_t place);

  bool IsEnded() const { return m_Ended; }
  std::int32_t Rank() const { return m_Rank; }
  std::int32_t HoleCount() const { return m_HoleCount; }
  // The daubed squares of kind Get_Exp and Get_Coin, in row-by-row order.
  std::vector<SquareKind> DaubedGainKinds() const;
  // Whether a square of the card holds the number.
  bool Holds(std::int32_t number) const;

private:
  static constexpr int Index(int row, int column) { return row * kSize + column; }
  void RefreshAfterDaub();

  std::array<Square, kSize * kSize> m_Squares{};
  std::int32_t m_HoleCount = 0;
  std::int32_t m_Rank = 0;
  bool m_Ended = false;
  bool m_CanBingo = false;
};

}  // namespace Orvessa::Game
