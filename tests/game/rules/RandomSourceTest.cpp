#include "game/rules/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace Orvessa::Game {
namespace {

TEST(RandomSourceTest, ASeedGivesTheSameDrawsOnEveryToolchain) {
  // Pinned values: the mapping from bits to integers and floats is ours, so these never change
  // with the standard library.
  SeededRandom random(7);
  EXPECT_EQ(random.NextBits(), 12923355070828475994ULL);
  std::vector<std::int32_t> draws;
  for (int k = 0; k < 6; ++k) draws.push_back(random.Range(0, 15));
  EXPECT_EQ(draws, (std::vector<std::int32_t>{14, 3, 4, 14, 11, 1}));
  EXPECT_FLOAT_EQ(random.Range(2.9f, 3.5f), 2.9626615f);
}

TEST(RandomSourceTest, RangesStayInsideTheirBounds) {
  SeededRandom random(1);
  for (int k = 0; k < 10000; ++k) {
    const std::int32_t value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    const std::int32_t inclusive = random.RangeInclusive(1, 3);
    ASSERT_GE(inclusive, 1);
    ASSERT_LE(inclusive, 3);
    const float real = random.Range(2.9f, 3.5f);
    ASSERT_GE(real, 2.9f);
    ASSERT_LE(real, 3.5f);
  }
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.RangeInclusive(4, 2), 4);
}

TEST(RandomSourceTest, TheShuffleGivesEveryOrderAlike) {
  // A shuffle that draws its swap partner over the whole list (not the first n elements)
  // favours some orders of three by a third; an unbiased one gives each of the six 1/6.
  SeededRandom random(11);
  std::map<std::vector<std::int32_t>, int> seen;
  constexpr int kRuns = 60000;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<std::int32_t> values{1, 2, 3};
    Shuffle(values, random);
    ++seen[values];
  }
  ASSERT_EQ(seen.size(), 6U);
  for (const auto& [order, count] : seen) {
    EXPECT_NEAR(count, kRuns / 6, kRuns / 6 / 20) << order[0] << order[1] << order[2];
  }
}

TEST(RandomSourceTest, AShuffleKeepsEveryValueAndLeavesShortListsAlone) {
  SeededRandom random(3);
  std::vector<std::int32_t> values(75);
  std::iota(values.begin(), values.end(), 1);
  Shuffle(values, random);
  std::vector<std::int32_t> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted.front(), 1);
  EXPECT_EQ(sorted.back(), 75);
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());

  std::vector<std::int32_t> one{9};
  Shuffle(one, random);
  EXPECT_EQ(one, std::vector<std::int32_t>{9});
  std::vector<std::int32_t> none;
  Shuffle(none, random);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace Orvessa::Game
