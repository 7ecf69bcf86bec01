#pragma once
// The thirteen lines of a 5 x 5 card, the same for the player's cards and the rivals': five
// rows, five columns, the two diagonals and the four corners taken together as one line of four.

#include <array>

namespace Orvessa::Game::CardLines {

inline constexpr int kSize = 5;
inline constexpr int kLineCount = 13;

struct Cell {
  int row;
  int column;
};

// Every line as its squares; the corners are the one line of four.
struct Line {
  std::array<Cell, kSize> cells;
  int length;
};

inline constexpr std::array<Line, kLineCount> MakeLines() {
  std::array<Line, kLineCount> lines{};
  int next = 0;
  for (int r = 0; r < kSize; ++r, ++next) {
    lines[next].length = kSize;
    for (int c = 0; c < kSize; ++c) lines[next].cells[c] = {r, c};
  }
  for (int c = 0; c < kSize; ++c, ++next) {
    lines[next].length = kSize;
    for (int r = 0; r < kSize; ++r) lines[next].cells[r] = {r, c};
  }
  lines[next].length = kSize;
  for (int k = 0; k < kSize; ++k) lines[next].cells[k] = {k, k};
  ++next;
  lines[next].length = kSize;
  for (int k = 0; k < kSize; ++k) lines[next].cells[k] = {k, kSize - 1 - k};
  ++next;
  lines[next].length = 4;
  lines[next].cells = {Cell{0, 0}, Cell{0, 4}, Cell{4, 0}, Cell{4, 4}, Cell{0, 0}};
  return lines;
}

inline constexpr std::array<Line, kLineCount> kLines = MakeLines();

}  // namespace Orvessa::Game::CardLines
