#pragma once
// One computer rival of a game: one or more 5 x 5 cards dealt from the game's column pools, its
// timed daubs of each called number, and the delay between a bingo and its registration as a
// place. Everything runs on the game clock: Update(dt) advances the waiting daubs and registers
// at most one bingo per call.
//
// A called number found on k cards of the rival is daubed openTime, 2 x openTime, ...,
// k x openTime after its call, in card order; the daubs of successive calls run side by side.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/RandomSource.h"

namespace Orvessa::Game {

class Enemy {
public:
  static constexpr int kSize = 5;
  // Bounds of the daub-delay draw, in tenths of a second (upper bound exclusive): 1.0 to 1.9 s.
  static constexpr std::int32_t kMinOpenTenths = 10;
  static constexpr std::int32_t kMaxOpenTenths = 20;

  using Grid = std::array<std::array<std::int32_t, kSize>, kSize>;  // [row][column]
  using Holes = std::array<std::array<bool, kSize>, kSize>;

  Enemy(std::string name, std::string icon, int userId);

  // Deals one more card: shuffles the shared pools, takes the first five numbers of each column,
  // and draws the daub delay. Each call replaces the bingo delay and the daub delay, so the
  // rival plays with the values drawn for its last card.
  void Init(std::array<std::vector<std::int32_t>, kSize>& pools, float bingoTime,
            RandomSource& random);
  // The centre square of every card dealt so far is daubed (it keeps its number).
  void SetDefaultFree();

  // Starts the timed daub of a called number; the caller does not wait for it.
  void Checkhole(std::int32_t number);
  // One frame of scaled time: the waiting daubs that are due land, then the registration step.
  // True when one bingo of this rival became final in this call.
  bool Update(float deltaTime);

  // Does card i hold a complete line through [y, x], or the four corners?
  bool CheckBingo(int i, int y, int x) const;
  // For each line of card i lacking exactly one square, that square's number.
  std::vector<std::int32_t> CheckReach(int i) const;

  const std::string& Name() const { return m_Name; }
  const std::string& Icon() const { return m_Icon; }
  int UserID() const { return m_UserID; }
  int CardCount() const { return static_cast<int>(m_Cards.size()); }
  const Grid& Cards(int i) const { return m_Cards[static_cast<std::size_t>(i)]; }
  const Holes& Hole(int i) const { return m_Hole[static_cast<std::size_t>(i)]; }
  bool BingoFlag(int i) const { return m_BingoFlag[static_cast<std::size_t>(i)]; }
  bool EndFlag(int i) const { return m_EndFlag[static_cast<std::size_t>(i)]; }
  const std::vector<std::int32_t>& ReachNum(int i) const {
    return m_ReachNum[static_cast<std::size_t>(i)];
  }
  // The daubed squares of card i, the centre included.
  int HoleCount(int i) const;
  float OpenTime() const { return m_OpenTime; }
  float BingoTime() const { return m_BingoTime; }
  // Tests pin the delays.
  void SetDelays(float openTime, float bingoTime) {
    m_OpenTime = openTime;
    m_BingoTime = bingoTime;
  }

private:
  // One called number's daub routine: the card it waits on (or past the last card: done), the
  // square it found there and the time left before that daub.
  struct Routine {
    std::int32_t number = 0;
    int card = 0;
    int row = 0;
    int column = 0;
    float waitLeft = 0.0f;
  };

  void SetNumber(const std::array<std::vector<std::int32_t>, kSize>& pools);
  // From routine.card on, the next card without a bingo that holds the number; false at the end.
  bool FindNext(Routine& routine) const;
  void Daub(const Routine& routine);

  std::string m_Name;
  std::string m_Icon;
  int m_UserID = 0;
  std::vector<Grid> m_Cards;
  std::vector<Holes> m_Hole;
  std::vector<bool> m_BingoFlag;
  std::vector<bool> m_EndFlag;
  std::vector<std::vector<std::int32_t>> m_ReachNum;
  std::vector<Routine> m_Routines;
  float m_Timer = 0.0f;  // never reset: a later bingo registers at the first update after its daub
  float m_BingoTime = 0.0f;
  float m_OpenTime = 1.0f;
};

}  // namespace Orvessa::Game
