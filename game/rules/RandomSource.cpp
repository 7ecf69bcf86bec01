/*
 * Turns 64-bit words into integers, floats and shuffles, and supplies a seeded generator for those
 * words. The mappings draw on NextBits alone, so a seeded result depends on the order and number
 * of calls: one extra draw shifts everything after it.
 */
#include "game/rules/RandomSource.h"

#include <random>
#include <utility>

namespace Orvessa::Game {
namespace {

// Advances the caller's state on each call, which is how one seed fills four state words.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The shift must lie between 1 and 63; 0 would shift right by 64, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t value, int shift) {
  return (value << shift) | (value >> (64 - shift));
}

}  // namespace

std::int32_t RandomSource::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // The largest multiple of span that fits in 2^64: values at or above it would make the low
  // results more likely, so they are drawn again.
  const std::uint64_t limit = (0 - span) % span;  // 2^64 mod span
  std::uint64_t bits = NextBits();
  // For a span of 10, 2^64 mod 10 is 6, so words 0 to 5 are drawn again and the number of words
  // left is a multiple of 10.
  while (bits < limit) {
    bits = NextBits();
  }
  return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(bits % span));
}

std::int32_t RandomSource::RangeInclusive(std::int32_t minInclusive, std::int32_t maxInclusive) {
  if (maxInclusive < minInclusive) {
    return minInclusive;
  }
  // maxInclusive must be below INT32_MAX, or the addition overflows.
  return Range(minInclusive, maxInclusive + 1);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  // 24 bits fill a float's mantissa exactly, so every step of the unit interval is equally likely.
  const float unit = static_cast<float>(NextBits() >> 40) / static_cast<float>(1U << 24);
  const float value = minInclusive + (maxInclusive - minInclusive) * unit;
  // Rounding in the line above can land just over the bound.
  return value > maxInclusive ? maxInclusive : value;
}

SeededRandom::SeededRandom(std::uint64_t seed) {
  for (std::uint64_t& word : m_State) {
    word = SplitMix64(seed);
  }
}

SeededRandom SeededRandom::FromSystem() {
  std::random_device device;
  const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  return SeededRandom(seed);
}

std::uint64_t SeededRandom::NextBits() {
  const std::uint64_t result = RotateLeft(m_State[1] * 5, 7) * 9;
  const std::uint64_t t = m_State[1] << 17;
  m_State[2] ^= m_State[0];
  m_State[3] ^= m_State[1];
  m_State[1] ^= m_State[2];
  m_State[0] ^= m_State[3];
  m_State[2] ^= t;
  m_State[3] = RotateLeft(m_State[3], 45);
  return result;
}

void Shuffle(std::vector<std::int32_t>& values, RandomSource& random) {
  for (std::size_t n = values.size(); n > 1; --n) {
    // The draw includes n - 1 itself, so a value may stay where it is.
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(n)));
    std::swap(values[j], values[n - 1]);
  }
}

}  // namespace Orvessa::Game
