// The weighted choice of an ad type per spot, from the server's configuration, the device copy
// or the built-in list.

#include "services/ads/AdManager.h"

#include "engine/settings/MemorySettingsStore.h"

#include "records/wire/Reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Orvessa::AdDto;
using Orvessa::AdManager;
using Orvessa::AdMpo;
using Rows = std::vector<AdDto>;
using Shares = std::map<std::int32_t, double>;  // type (or -1) -> expected share

// The list is engaged even when there are no rows, so Config({}) is a configuration with an empty
// list. That differs from nullptr, which stands for no configuration at all.
wire::Ptr<AdMpo> Config(const Rows& rows) {
  auto config = std::make_shared<AdMpo>();
  config->AdList.emplace();
  for (const AdDto& row : rows) config->AdList->push_back(std::make_shared<AdDto>(row));
  return config;
}

// A seeded 64-bit draw, so that the shares below are the same on every run.
AdManager::Draw SeededDraw() {
  // The engine is held by shared pointer so that copies of the returned function continue one
  // sequence instead of each replaying it from the seed.
  auto engine = std::make_shared<std::mt19937_64>(20240601);
  return [engine](std::int64_t bound) {
    // The distribution includes both ends, hence bound - 1: a bound of 100 gives 0 to 99. The
    // bound must be at least 1.
    return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(*engine);
  };
}

// Calls roll 20000 times and returns the fraction each result took. A result that never came up
// has no entry.
Shares Measure(const std::function<std::int32_t()>& roll) {
  constexpr int kRolls = 20000;
  Shares shares;
  for (int i = 0; i < kRolls; ++i) shares[roll()] += 1.0 / kRolls;
  return shares;
}

// Compares in both directions. A share of 0.5 over 20000 rolls has a standard error of about
// 0.0035, so the tolerance of 0.02 leaves more than five of them.
void ExpectShares(const Shares& expected, const Shares& measured, const std::string& what) {
  for (const auto& [type, share] : expected) {
    const double got = measured.contains(type) ? measured.at(type) : 0.0;
    EXPECT_NEAR(got, share, 0.02) << what << ": type " << type;
  }
  // A single stray roll is only 0.00005, far inside the tolerance, so unexpected types are looked
  // for by presence, not by share.
  for (const auto& [type, share] : measured) {
    EXPECT_TRUE(expected.contains(type))
        << what << ": unexpected type " << type << " (" << share << ")";
  }
}

// One situation and the shares expected from it: roll is for GetAdType and forced for
// ForceGetAdType, where -1 means no ad.
struct ChoiceCase {
  const char* name;
  std::optional<Rows> saved;   // a copy on the device from an earlier run
  std::optional<Rows> server;  // none: the home reply had no configuration
  bool isSetAd = true;         // false: before the first home reply
  std::int32_t spot;
  Shares roll;
  Shares forced;
};

// Two of these add up to 4294967294, which no longer fits in 32 bits.
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// Each row reads spot, type, percent. GetAdType takes percents out of 100 in list order: 30 and 30
// leave .4 for no ad, while 80 and 80 leave only .2 for the second row. ForceGetAdType weighs the
// rows against each other, so both pairs give halves, and it yields -1 only where the spot has no
// row above 0 percent.
const ChoiceCase kChoiceCases[] = {
    {"before the first home reply", std::nullopt, std::nullopt, false, 1, {{-1, 1.0}}, {{-1, 1.0}}},
    {"built-in list, video spot", std::nullopt, std::nullopt, true, 1, {{0, 1.0}}, {{0, 1.0}}},
    {"built-in list, interstitial spot",
     std::nullopt,
     std::nullopt,
     true,
     2,
     {{0, 1.0}},
     {{0, 1.0}}},
    {"built-in list, unknown spot", std::nullopt, std::nullopt, true, 3, {{-1, 1.0}}, {{-1, 1.0}}},
    {"30 and 30",
     std::nullopt,
     Rows{{1, 0, 30}, {1, 1, 30}},
     true,
     1,
     {{0, .3}, {1, .3}, {-1, .4}},
     {{0, .5}, {1, .5}}},
    {"80 and 80",
     std::nullopt,
     Rows{{1, 0, 80}, {1, 1, 80}},
     true,
     1,
     {{0, .8}, {1, .2}},
     {{0, .5}, {1, .5}}},
    {"empty list", std::nullopt, Rows{}, true, 1, {{-1, 1.0}}, {{-1, 1.0}}},
    {"other spots use no budget",
     std::nullopt,
     Rows{{2, 0, 90}, {1, 1, 50}, {1, 0, 50}},
     true,
     1,
     {{1, .5}, {0, .5}},
     {{1, .5}, {0, .5}}},
    {"percent 0 never wins",
     std::nullopt,
     Rows{{1, 0, 0}, {1, 1, 100}},
     true,
     1,
     {{1, 1.0}},
     {{1, 1.0}}},
    {"only percent 0: no ad", std::nullopt, Rows{{1, 0, 0}}, true, 1, {{-1, 1.0}}, {{-1, 1.0}}},
    {"percents beyond 32 bits",
     std::nullopt,
     Rows{{1, 0, kMax}, {1, 1, kMax}},
     true,
     1,
     {{0, 1.0}},
     {{0, .5}, {1, .5}}},
    {"a negative percent",
     std::nullopt,
     Rows{{1, 0, -50}, {1, 1, 100}},
     true,
     1,
     {{1, 2.0 / 3}, {-1, 1.0 / 3}},
     {{1, 1.0}}},
    {"no reply: the device copy",
     Rows{{1, 0, 30}, {1, 1, 30}},
     std::nullopt,
     true,
     1,
     {{0, .3}, {1, .3}, {-1, .4}},
     {{0, .5}, {1, .5}}},
    {"a reply replaces the device copy",
     Rows{{1, 0, 30}},
     Rows{{1, 1, 100}},
     true,
     1,
     {{1, 1.0}},
     {{1, 1.0}}},
};

class AdChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AdChoiceTest, RollsEachTypeWithItsShare) {
  const ChoiceCase& test = GetParam();
  engine::MemorySettingsStore store;
  // This temporary manager only leaves its copy in the store. The manager under test shares
  // nothing else with it, so a saved configuration can reach it only through the store.
  if (test.saved) AdManager(store).SetAd(Config(*test.saved));  // an earlier run
  AdManager manager(store, SeededDraw());
  if (test.isSetAd) manager.SetAd(test.server ? Config(*test.server) : nullptr);
  ExpectShares(test.roll, Measure([&] { return manager.GetAdType(test.spot); }), "GetAdType");
  ExpectShares(test.forced, Measure([&] { return manager.ForceGetAdType(test.spot); }),
               "ForceGetAdType");
}

INSTANTIATE_TEST_SUITE_P(Configurations, AdChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& testInfo) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs unique names: "30 and 30" becomes "30_and_30". Two cases that
                           // differ only in punctuation would collide.
                           std::string name = testInfo.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(AdManagerCacheTest, TheServersConfigurationIsStoredAsDecimalBytes) {
  engine::MemorySettingsStore store;
  AdManager manager(store);
  manager.SetAd(Config({{1, 0, 100}, {2, 0, 100}}));
  // The whole text is compared, so any change to the stored form fails here. Copies written by
  // earlier runs are read back in this form.
  EXPECT_EQ(store.GetString(AdManager::cacheKey), "146,192,146,147,1,0,100,147,2,0,100");
}

TEST(AdManagerCacheTest, AFreshInstallUsesTheBuiltInListAndSavesNothing) {
  engine::MemorySettingsStore store;
  AdManager manager(store);
  manager.SetAd(nullptr);
  EXPECT_FALSE(store.HasKey(AdManager::cacheKey));
  // An assertion rather than an expectation, because the next line dereferences both pointers.
  ASSERT_TRUE(manager.CurrentAdMpo() && manager.CurrentAdMpo()->AdList);
  EXPECT_EQ(manager.CurrentAdMpo()->AdList->size(), 2u);
}

// The copies fail in different ways: a part that is no number, an empty part, a value above 255,
// and the text of the storing test cut off after 6 of its 11 values.
TEST(AdManagerCacheTest, AnUnreadableCopyIsDeletedAndTheNextStartUsesTheBuiltInList) {
  for (const char* saved : {"146,x,146", "146,,146", "300", "146,192,146,147,1,0"}) {
    engine::MemorySettingsStore store;
    store.SetString(AdManager::cacheKey, saved);
    AdManager manager(store);
    // The exception reaches the caller, yet the key is already gone by then, so the second SetAd
    // below finds no copy and does not throw.
    EXPECT_ANY_THROW(manager.SetAd(nullptr)) << saved;
    EXPECT_FALSE(store.HasKey(AdManager::cacheKey)) << saved;
    EXPECT_EQ(manager.CurrentAdMpo(), nullptr) << "the configuration in force stays as it was";
    manager.SetAd(nullptr);
    // This manager has no seeded draw, so only a certain outcome can be checked: the built-in list
    // gives spot 2 type 0 every time.
    EXPECT_EQ(manager.GetAdType(2), 0) << saved;
  }
}

}  // namespace
