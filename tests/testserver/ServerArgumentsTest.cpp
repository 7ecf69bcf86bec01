// The local server's options, as its program and the screenshot scripts' "# server:" lines
// give them: each one read, and an unknown one, a missing value or a value out of range refused.

#include "testserver/ServerArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testserver {
namespace {

TEST(ServerArgumentsTest, ReadsEveryOptionOverTheDefaults) {
  // No argument below sets receiptKey, so finding "key" at the end shows that reading starts from
  // the given defaults and not from a blank set.
  ServerArguments defaults;
  defaults.options.receiptKey = "key";
  const auto read = ReadServerArguments(
      {"--bingo-coins", "5000", "--stage", "2", "--port", "0", "--db", "/tmp/x.db", "--maintenance",
       "--coins", "300", "--all-pieces-but-one", "--operator-message", "--no-items", "--slow",
       "ReceiveLoginBonus", "--app-update", "1.2.0", "--force-update"},
      defaults);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->options.newAccount.bingoCoins, 5000);
  EXPECT_EQ(read->options.newAccount.coins, 300);
  EXPECT_EQ(read->options.newAccount.stage, 2);
  EXPECT_TRUE(read->options.newAccount.isOnePieceShort);
  EXPECT_TRUE(read->options.newAccount.hasMessage);
  EXPECT_TRUE(read->options.isWithoutItems);
  EXPECT_EQ(read->options.slowEndpoint, "ReceiveLoginBonus");
  EXPECT_EQ(read->port, 0);
  EXPECT_EQ(read->options.dbPath, "/tmp/x.db");
  EXPECT_TRUE(read->options.isMaintenance);
  EXPECT_EQ(read->options.appUpdateVersion, "1.2.0");
  EXPECT_TRUE(read->options.isAppUpdateForced);
  EXPECT_EQ(read->options.receiptKey, "key") << "what no option names stays";

  // With no arguments and no defaults passed, stage and appUpdateVersion must be absent rather
  // than zero or empty, and the database stays in memory.
  const auto none = ReadServerArguments({});
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->options.newAccount.stage);
  EXPECT_FALSE(none->options.newAccount.isOnePieceShort);
  EXPECT_FALSE(none->options.isWithoutItems);
  EXPECT_EQ(none->options.slowEndpoint, "");
  EXPECT_FALSE(none->options.appUpdateVersion);
  EXPECT_FALSE(none->options.isAppUpdateForced);
  EXPECT_EQ(none->options.dbPath, ":memory:");
}

TEST(ServerArgumentsTest, RefusesWhatItCannotRead) {
  // The rows cover different reasons for refusal. Numbers fail just past their range (stage 0 and
  // 31, 1000001 coins, port 65536) and when they are not digits throughout ("2x", " 80"). An
  // option that needs a value fails without one, and --app-update also fails with an empty one.
  // "--no-items 1" fails because the option takes no value, which leaves "1" as a stray word.
  // --force-update fails alone, though it is read next to --app-update in the test above.
  const std::vector<std::vector<std::string>> refused = {
      {"--stage"},
      {"--stage", "0"},
      {"--stage", "2x"},
      {"--stage", "31"},
      {"--bingo-coins", "-1"},
      {"--bingo-coins", "1000001"},
      {"--port", "65536"},
      {"--port", " 80"},
      {"--coins", "-5"},
      {"--gems", "10"},
      {"--no-items", "1"},
      {"--slow"},
      {"2"},
      {"--maintenance", "yes"},
      {"--app-update"},
      {"--app-update", ""},
      {"--force-update"},
  };
  for (const auto& arguments : refused) {
    // The joined words name the failing row, as the expectation alone would not tell which one was
    // accepted.
    std::string text;
    for (const auto& word : arguments) text += word + " ";
    EXPECT_FALSE(ReadServerArguments(arguments)) << text;
  }
}

}  // namespace
}  // namespace testserver
