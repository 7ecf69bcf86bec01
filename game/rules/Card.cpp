/*
 * Keeps one card's squares and works out its bingo and reach state after each daub. Tap and
 * LandFree both go through CorrectHole, which opens the square, counts it and reruns the line
 * checks over the shared line table; Claim then closes the card to further taps until the next
 * Deal. m_CanBingo and the markers are results of the last check, so a hole set by any other way
 * would leave them stale.
 */
#include "game/rules/Card.h"

#include <algorithm>

#include "game/rules/CardLines.h"

namespace Orvessa::Game {
namespace {

using CardLines::Cell;
using CardLines::kLines;
using CardLines::Line;

}  // namespace

void Card::Deal(const std::array<std::vector<std::int32_t>, kSize>& pools) {
  m_Squares = {};
  for (int r = 0; r < kSize; ++r) {
    for (int c = 0; c < kSize; ++c) {
      // The order of the pools decides the deal, as only their first five numbers are used; at()
      // throws when a pool holds fewer.
      m_Squares[Index(r, c)].number = pools[c].at(static_cast<std::size_t>(r));
    }
  }
  Square& centre = m_Squares[Index(kCentre, kCentre)];
  centre.free = true;
  centre.hole = true;
  // Starts at 0 although the centre is already open, so the free centre is never part of the daub
  // count.
  m_HoleCount = 0;
  m_Rank = 0;
  m_Ended = false;
  m_CanBingo = false;
}

TapOutcome Card::Tap(int row, int column, bool isCalled) {
  Square& square = m_Squares[Index(row, column)];
  if (square.hole || m_Ended) {
    return TapOutcome::Ignored;
  }
  // The toggle comes before the call test, so a square marked before its number was called needs
  // two taps: the first clears the mark, the second daubs.
  square.marked = !square.marked;
  if (!square.marked) {
    return TapOutcome::Unmarked;
  }
  if (!isCalled) {
    return TapOutcome::Marked;
  }
  return CorrectHole(row, column) ? TapOutcome::InstantBingo : TapOutcome::Daubed;
}

bool Card::CorrectHole(int row, int column) {
  Square& square = m_Squares[Index(row, column)];
  square.hole = true;
  square.emphasis = false;
  ++m_HoleCount;
  if (square.kind == SquareKind::Bingo) {
    square.bingoFlag = true;
    m_CanBingo = true;
    // Leaves m_CanBingo true, as the daubed Bingo square counts by itself, and also flags any line
    // this daub completed.
    CheckBingo();
    return true;
  }
  RefreshAfterDaub();
  return false;
}

void Card::Emphasis(const std::vector<std::int32_t>& numbers) {
  if (m_Ended) return;
  for (Square& square : m_Squares) {
    // Lit squares are not put out here; the light stays until the square is daubed.
    if (square.hole || square.marked) continue;
    if (std::find(numbers.begin(), numbers.end(), square.number) != numbers.end())
      square.emphasis = true;
  }
}

bool Card::LandFree(int row, int column) {
  Square& square = m_Squares[Index(row, column)];
  if (square.hole) {
    return false;
  }
  square.free = true;
  CorrectHole(row, column);
  // For an instant-bingo square CorrectHole returns without running CheckReach, so this square's
  // reach marker would stay on without this line.
  square.reachFlag = false;
  return true;
}

bool Card::LandKind(int row, int column, SquareKind kind) {
  Square& square = m_Squares[Index(row, column)];
  if (square.hole) {
    return false;
  }
  square.kind = kind;
  return true;
}

void Card::RefreshAfterDaub() {
  CheckBingo();
  CheckReach();
}

bool Card::CheckBingo() {
  if (m_Ended) {
    return false;
  }
  // The answer is rebuilt from nothing each time, so a daubed instant-bingo square is looked for
  // again; otherwise the next plain daub would lose its bingo.
  bool any = std::any_of(m_Squares.begin(), m_Squares.end(), [](const Square& square) {
    return square.hole && square.kind == SquareKind::Bingo;
  });
  for (const Line& line : kLines) {
    const bool complete =
        std::all_of(line.cells.begin(), line.cells.begin() + line.length,
                    [this](const Cell& cell) { return At(cell.row, cell.column).hole; });
    if (!complete) continue;
    any = true;
    for (int k = 0; k < line.length; ++k) {
      m_Squares[Index(line.cells[k].row, line.cells[k].column)].bingoFlag = true;
    }
  }
  m_CanBingo = any;
  return any;
}

void Card::CheckReach() {
  for (Square& square : m_Squares) {
    square.reachFlag = false;
    square.shine = false;
  }
  std::vector<std::int32_t> shining;
  for (const Line& line : kLines) {
    int daubed = 0;
    const Cell* open = nullptr;
    for (int k = 0; k < line.length; ++k) {
      if (At(line.cells[k].row, line.cells[k].column).hole) {
        ++daubed;
      } else {
        open = &line.cells[k];
      }
    }
    // Exactly one square is missing, which also means `open` is set: 4 of 5 in a row, or 3 of the
    // 4 corners. A complete line gives its full length and is passed over.
    if (daubed != line.length - 1) continue;
    m_Squares[Index(open->row, open->column)].reachFlag = true;
    for (int k = 0; k < line.length; ++k) {
      const Square& square = At(line.cells[k].row, line.cells[k].column);
      if (square.hole) shining.push_back(square.number);
    }
  }
  // The shine goes by number, as a square is found by the number it holds.
  for (Square& square : m_Squares) {
    square.shine = std::find(shining.begin(), shining.end(), square.number) != shining.end();
  }
}

void Card::Claim(std::int32_t place) {
  for (Square& square : m_Squares) {
    square.shine = false;
    square.reachFlag = false;
  }
  // The bingo flags are left alone above, so the squares of a completed line can still be told
  // apart on the ended card.
  m_Rank = place;
  m_Ended = true;
  m_CanBingo = false;
}

std::vector<SquareKind> Card::DaubedGainKinds() const {
  std::vector<SquareKind> kinds;
  for (const Square& square : m_Squares) {
    if (square.hole &&
        (square.kind == SquareKind::Get_Exp || square.kind == SquareKind::Get_Coin)) {
      kinds.push_back(square.kind);
    }
  }
  return kinds;
}

bool Card::Holds(std::int32_t number) const {
  return std::any_of(m_Squares.begin(), m_Squares.end(),
                     [number](const Square& square) { return square.number == number; });
}

void Card::ForceEnd(std::int32_t holeCount, std::int32_t place) {
  Claim(place);
  // Set after Claim and without daubing squares, so from here the count need not match the open
  // squares.
  m_HoleCount = holeCount;
}

}  // namespace Orvessa::Game
