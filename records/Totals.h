#pragma once
// Sums of record amounts: added in 64 bits and saturated to the int32 range, so that a server
// value near the limit never wraps into a negative amount on screen.

#include <cstdint>
#include <limits>

namespace Orvessa {

constexpr std::int32_t SaturateToInt32(std::int64_t value) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value > kMax ? kMax : value < kMin ? kMin : value);
}

constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return SaturateToInt32(std::int64_t{a} + b);
}

// The saturated sum of `range`, each element taken through `amount` (an int32).
template <class Range, class Amount>
constexpr std::int32_t SaturatingSum(const Range& range, Amount amount) {
  std::int64_t total = 0;
  for (const auto& element : range) {
    total += amount(element);  // at most 2^32 elements of 2^31 each stay inside int64
  }
  return SaturateToInt32(total);
}

}  // namespace Orvessa
