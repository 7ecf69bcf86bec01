/*
 * Plays one rival: its cards, the waits before its daubs, and its bingos. Each Init deals one more
 * card; Checkhole starts a routine for a called number that visits the live cards holding it in
 * turn, and Update runs down the waits, daubs, and reports a bingo once its delay has passed. The
 * per-card vectors run in parallel, so an index means the same card in all of them.
 */
#include "game/rules/Enemy.h"

#include <algorithm>
#include <set>
#include <utility>

#include "game/rules/CardLines.h"

namespace Orvessa::Game {

Enemy::Enemy(std::string name, std::string icon, int userId)
    : m_Name(std::move(name)), m_Icon(std::move(icon)), m_UserID(userId) {}

void Enemy::Init(std::array<std::vector<std::int32_t>, kSize>& pools, float bingoTime,
                 RandomSource& random) {
  m_BingoTime = bingoTime;
  // Reorders the caller's own pools, so the next card dealt from them starts from this order.
  for (auto& pool : pools) Shuffle(pool, random);
  SetNumber(pools);
  // Drawn in whole tenths: 13 gives a wait of 1.3. Each further Init replaces the value for all of
  // this rival's cards.
  m_OpenTime = static_cast<float>(random.Range(kMinOpenTenths, kMaxOpenTenths)) / 10.0f;
}

void Enemy::SetNumber(const std::array<std::vector<std::int32_t>, kSize>& pools) {
  Grid card{};
  for (int r = 0; r < kSize; ++r) {
    for (int c = 0; c < kSize; ++c) card[r][c] = pools[c].at(static_cast<std::size_t>(r));
  }
  m_Cards.push_back(card);
  m_Hole.push_back(Holes{});
  m_BingoFlag.push_back(false);
  m_EndFlag.push_back(false);
  m_ReachNum.emplace_back();
}

void Enemy::SetDefaultFree() {
  // Reaches only the cards dealt so far, so it belongs after the last Init.
  for (Holes& holes : m_Hole) holes[2][2] = true;
}

void Enemy::Checkhole(std::int32_t number) {
  Routine routine{number};
  if (FindNext(routine)) m_Routines.push_back(routine);
}

bool Enemy::FindNext(Routine& routine) const {
  // The search resumes at routine.card, so the caller must step past a finished card first or the
  // same square would be found again.
  for (; routine.card < CardCount(); ++routine.card) {
    if (m_BingoFlag[static_cast<std::size_t>(routine.card)]) continue;
    const Grid& card = m_Cards[static_cast<std::size_t>(routine.card)];
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (card[y][x] != routine.number) continue;
        routine.row = y;
        routine.column = x;
        // Added rather than set, so a late frame's overshoot counts: at -0.1 with an open time of
        // 1.3, the next daub is due in 1.2.
        routine.waitLeft += m_OpenTime;
        return true;
      }
    }
  }
  return false;
}

void Enemy::Daub(const Routine& routine) {
  const auto i = static_cast<std::size_t>(routine.card);
  // A card that got its bingo while this daub waited takes no more daubs, and a bingo once set
  // stays: the test below only looks at the lines through the square just daubed.
  if (m_BingoFlag[i]) return;
  m_Hole[i][routine.row][routine.column] = true;
  m_BingoFlag[i] = CheckBingo(routine.card, routine.row, routine.column);
  // A card with a bingo waits for nothing more, so its reach list is emptied.
  m_ReachNum[i] = m_BingoFlag[i] ? std::vector<std::int32_t>{} : CheckReach(routine.card);
}

bool Enemy::Update(float deltaTime) {
  for (auto routine = m_Routines.begin(); routine != m_Routines.end();) {
    routine->waitLeft -= deltaTime;
    bool running = true;
    // A long frame can cover several waits; each card whose wait has run out is daubed before the
    // routine rests.
    while (running && routine->waitLeft <= 0.0f) {
      Daub(*routine);
      ++routine->card;
      running = FindNext(*routine);
    }
    // erase returns the routine after the removed one, so only a running routine steps forward
    // itself.
    routine = running ? routine + 1 : m_Routines.erase(routine);
  }

  for (std::size_t i = 0; i < m_Cards.size(); ++i) {
    if (m_EndFlag[i] || !m_BingoFlag[i]) continue;
    m_Timer += deltaTime;
    if (m_Timer > m_BingoTime) {
      m_EndFlag[i] = true;
      // At most one bingo is reported per call, and the end flag keeps this card from being
      // reported again.
      return true;
    }
  }
  return false;
}

bool Enemy::CheckBingo(int i, int y, int x) const {
  const Holes& hole = m_Hole[static_cast<std::size_t>(i)];
  // A diagonal counts only when the square lies on it: (1, 3) adds up to 4, so the anti-diagonal
  // is tested and the main one is not.
  bool column = true, row = true, diagonal = y == x, antiDiagonal = y + x == kSize - 1;
  for (int j = 0; j < kSize; ++j) {
    column = column && hole[j][x];
    row = row && hole[y][j];
    diagonal = diagonal && hole[j][j];
    antiDiagonal = antiDiagonal && hole[j][kSize - 1 - j];
  }
  const bool corners = hole[0][0] && hole[0][4] && hole[4][0] && hole[4][4];
  return column || row || diagonal || antiDiagonal || corners;
}

std::vector<std::int32_t> Enemy::CheckReach(int i) const {
  const Grid& card = m_Cards[static_cast<std::size_t>(i)];
  const Holes& hole = m_Hole[static_cast<std::size_t>(i)];
  std::vector<std::int32_t> reaches;
  for (const CardLines::Line& line : CardLines::kLines) {
    std::set<std::int32_t> open;
    for (int k = 0; k < line.length; ++k) {
      const CardLines::Cell cell = line.cells[static_cast<std::size_t>(k)];
      if (!hole[cell.row][cell.column]) open.insert(card[cell.row][cell.column]);
    }
    // A complete line leaves the set empty and adds nothing. A number that would complete two
    // lines is listed twice.
    if (open.size() == 1) reaches.push_back(*open.begin());
  }
  return reaches;
}

// Includes the centre once SetDefaultFree has opened it, unlike Card::HoleCount.
int Enemy::HoleCount(int i) const {
  int count = 0;
  for (const auto& row : m_Hole[static_cast<std::size_t>(i)])
    count += static_cast<int>(std::count(row.begin(), row.end(), true));
  return count;
}

}  // namespace Orvessa::Game
