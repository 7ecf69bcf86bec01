#pragma once
// The game's one source of chance. Every draw of a game (the column pools, the card shuffles,
// the call order, the rivals' card counts and delays) goes through a RandomSource, so a seeded
// source replays the same game. The integer and float mappings are our own, not the standard
// library's distributions, whose outputs differ between standard libraries: a seed gives the
// same game on every toolchain.

#include <cstdint>
#include <vector>

namespace Orvessa::Game {

class RandomSource {
public:
  virtual ~RandomSource() = default;

  // 64 uniformly random bits.
  virtual std::uint64_t NextBits() = 0;

  // A uniform integer of [minInclusive, maxExclusive); minInclusive when the range is empty.
  // Unbiased: draws whose value would favour the low end are rejected and drawn again.
  std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
  // A uniform integer of [minInclusive, maxInclusive], both included.
  std::int32_t RangeInclusive(std::int32_t minInclusive, std::int32_t maxInclusive);
  // A uniform float of [minInclusive, maxInclusive], from the top 24 bits of one draw.
  float Range(float minInclusive, float maxInclusive);
};

// A seeded source (xoshiro256**, its state filled from the seed by splitmix64): the same seed
// gives the same sequence everywhere.
class SeededRandom final : public RandomSource {
public:
  explicit SeededRandom(std::uint64_t seed);
  // Seeded from the system's entropy source: what a game uses unless a seed is pinned.
  static SeededRandom FromSystem();

  std::uint64_t NextBits() override;

private:
  std::uint64_t m_State[4];
};

// An unbiased Fisher–Yates shuffle in place: the one shuffle of the game.
void Shuffle(std::vector<std::int32_t>& values, RandomSource& random);

}  // namespace Orvessa::Game
