#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Headless.h"
#include "engine/time/DateTime.h"
#include "foundation/data/GameData.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/StaticHolder.h"
#include "tests/support/FreshGame.h"

namespace {

// A holder the game does not have yet, defined the way a game file defines one: nothing in
// tests/support names it.
int& LaterCounter() {
  static StaticHolder<int> counter;
  return counter.Get();
}

TEST(StaticHoldersTest, TheOneResetReturnsAHolderAddedLaterWithTheGamesOwn) {
  engine::testing::Headless h;
  LaterCounter() = 7;
  GameData::BankLimit() = 300;
  TimeManager::InitializeServerDateTime(engine::DateTime(2026, 6, 1, 12, 0, 0));
  ASSERT_TRUE(TimeManager::IsInitialized());

  const testsupport::FreshGame fresh;  // what every fixture makes first
  EXPECT_EQ(LaterCounter(), 0);
  EXPECT_EQ(GameData::BankLimit(), 0);
  EXPECT_FALSE(TimeManager::IsInitialized());
}

TEST(StaticHoldersTest, AHolderThatEndsLeavesTheList) {
  {
    StaticHolder<std::string> scoped;
    scoped.Get() = "gone with its scope";
  }
  StaticHolders::ResetAll();  // the sanitizers would report a reset of the ended holder
  SUCCEED();
}

}  // namespace
