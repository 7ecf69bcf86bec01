#pragma once

#include <cstdint>
#include <random>

// A pseudo-random generator in the shape the game's code draws from: integers from a half-open
// range and doubles in [0, 1). Never shared between threads (see RandomProvider).
class RandomGenerator {
public:
  explicit RandomGenerator(int32_t seed);

  // A non-negative integer below INT32_MAX.
  int32_t Next();
  // An integer in [0, maxValue); 0 when the range is empty (maxValue <= 0).
  int32_t Next(int32_t maxValue);
  // An integer in [minValue, maxValue); minValue when the range is empty (maxValue <= minValue),
  // so a caller's empty pool never reaches the distribution, whose behaviour would be undefined.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // A double in [0, 1).
  double NextDouble();

private:
  std::mt19937 m_Engine;
};

// Hands every thread its own generator, seeded from the system's cryptographic random source on
// the thread's first call, so no generator is shared and no two runs repeat their draws.
class RandomProvider {
public:
  static RandomGenerator& GetThreadRandom();
};
