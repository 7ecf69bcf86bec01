/*
 * Checks small helpers that turn plain values into text, lists or random numbers. There is no
 * fixture: each test calls its helper directly and builds its own inputs, so the tests do not
 * depend on their order. The table-driven ones stream the input into the failure message, which
 * tells which row broke.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/data/ListStringConverter.h"
#include "foundation/util/NumberUtility.h"
#include "foundation/util/PlaceholderText.h"
#include "foundation/util/RandomProvider.h"
#include "foundation/util/TypeName.h"

namespace {

TEST(NumberUtilityTest, OrdinalSuffixes) {
  const struct {
    int rank;
    const char* suffix;
  } cases[] = {{1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},  {10, "th"}, {11, "th"},
               {12, "th"},  {13, "th"},  {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"},
               {111, "st"}, {112, "nd"}, {0, "th"},  {-1, "th"}, {-11, "th"}};
  // The last digit decides for 21, 22 and 23, while 11, 12 and 13 take "th" despite ending in 1, 2
  // and 3. Zero and negative ranks take "th" too.
  for (const auto& c : cases) {
    EXPECT_EQ(NumberUtility::GetOrdinalNumberSuffix(c.rank), c.suffix) << c.rank;
  }
}

TEST(PlaceholderTextTest, OnlyTheLiteralPlaceholderIsReplaced) {
  struct Case {
    const char* text;
    const char* value;
    const char* expected;
  };
  // Braces around a placeholder are no escape: in {{0}} the inner {0} is replaced and the outer
  // pair stays, giving {A}.
  for (const Case& c : {
           Case{"Welcome to {0}!", "Orvessa", "Welcome to Orvessa!"},
           Case{"{0} and {0}", "A", "A and A"},
           Case{"no placeholder", "A", "no placeholder"},
           // Everything a format string would read stays text.
           Case{"{1} {0:00} {{0}} %s %n {}", "A", "{1} {0:00} {A} %s %n {}"},
           Case{"{0", "A", "{0"},
           // The value is not expanded again.
           Case{"[{0}]", "{0}", "[{0}]"},
           Case{"", "A", ""},
       }) {
    EXPECT_EQ(PlaceholderText::Fill(c.text, c.value), c.expected) << c.text;
  }
}

TEST(ListStringConverterTest, JoinsNumbersWithTheSeparator) {
  const std::vector<int32_t> numbers = {3, 14, 7};
  EXPECT_EQ(ListStringConverter::ConvertIntListToString(numbers, '_'), "3_14_7");
  EXPECT_EQ(ListStringConverter::ConvertIntListToString(std::vector<int32_t>{-5}, ','), "-5");
  EXPECT_EQ(ListStringConverter::ConvertIntListToString({}, '_'), "");
}

TEST(ListStringConverterTest, ReadsNumbersBackIgnoringOneOuterSeparator) {
  // One separator is dropped at each end before splitting, so "_1_2_" is read as "1_2".
  EXPECT_EQ(ListStringConverter::ConvertStringToIntList("_1_2_"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ListStringConverter::ConvertStringToIntList("3_14_7"),
            (std::vector<int32_t>{3, 14, 7}));
  EXPECT_TRUE(ListStringConverter::ConvertStringToIntList("").empty());
}

TEST(ListStringConverterTest, RejectsPartsThatAreNotNumbers) {
  // After the outer separators are dropped, an empty part is still an error: "__1" leaves "_1",
  // whose first part is empty. 2147483648 is one above the int32_t maximum and must also end in
  // invalid_argument, not out_of_range, which this catch would let through.
  for (const char* text : {"1__2", "_", "__1", "1_x", "2147483648", "1_2__"}) {
    try {
      ListStringConverter::ConvertStringToIntList(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "失敗") << text;
    }
  }
}

TEST(RandomProviderTest, EachThreadHasItsOwnGenerator) {
  RandomGenerator* first = &RandomProvider::GetThreadRandom();
  EXPECT_EQ(first, &RandomProvider::GetThreadRandom());
  RandomGenerator* other = nullptr;
  // The join orders the write to other before the comparison below. Only the address is used
  // afterwards, never the generator behind it.
  std::thread([&] { other = &RandomProvider::GetThreadRandom(); }).join();
  EXPECT_NE(first, other);
}

TEST(RandomProviderTest, DrawsStayInTheirHalfOpenRange) {
  RandomGenerator random(12345);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t value = random.Next(10, 20);
    // ASSERT stops at the first bad draw instead of reporting up to 2000 of them.
    ASSERT_GE(value, 10);
    ASSERT_LT(value, 20);
    seen.insert(value);
    const double fraction = random.NextDouble();
    ASSERT_GE(fraction, 0.0);
    ASSERT_LT(fraction, 1.0);
  }
  EXPECT_EQ(seen.size(), 10u);  // every value of the range comes up
  // The extreme range cannot overflow.
  const int32_t wide = random.Next(INT32_MIN, INT32_MAX);
  // The width of this range is 4294967295, too large for an int32_t. The upper bound stays
  // excluded even here.
  EXPECT_LT(wide, INT32_MAX);
}

TEST(RandomProviderTest, EmptyRangesGiveTheirLowerBound) {
  RandomGenerator random(7);
  EXPECT_EQ(random.Next(5, 5), 5);
  // A reversed range counts as empty, and the one-argument form below has 0 as its lower bound.
  EXPECT_EQ(random.Next(5, 2), 5);
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(-3), 0);
}

TEST(RandomProviderTest, SameSeedSameSequence) {
  RandomGenerator a(99);
  RandomGenerator b(99);
  for (int i = 0; i < 20; ++i) {
    // The draws alternate between the two generators, so state shared between them would break the
    // match.
    EXPECT_EQ(a.Next(1000), b.Next(1000));
  }
}

}  // namespace

namespace Orvessa {
// These types stand outside the unnamed namespace so that their qualified names hold only named
// namespaces.
class HomeManager {};
namespace Main {
class MainManager {};
}  // namespace Main
}  // namespace Orvessa
class GlobalManager {};

namespace {

TEST(TypeNameTest, NamesTheTypeWithItsNamespacesJoinedByDots) {
  EXPECT_EQ(TypeName<Orvessa::HomeManager>(), "Orvessa.HomeManager");
  EXPECT_EQ(TypeName<Orvessa::Main::MainManager>(), "Orvessa.Main.MainManager");
  EXPECT_EQ(TypeName<GlobalManager>(), "GlobalManager");
}

}  // namespace
