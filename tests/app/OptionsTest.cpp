#include "app/Options.h"

#include <gtest/gtest.h>

namespace orvessa {
namespace {

TEST(Options, ReadsEveryOption) {
  const ParsedOptions parsed =
      ParseOptions({"--headless", "--data-dir", "/tmp/d", "--log-file", "/tmp/l.txt",
                    "--exit-after-frames", "120", "--exit-on-scene", "Title",
                    "--system-language", "10"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const Options& options = *parsed.options;
  EXPECT_TRUE(options.isHeadless);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(options.logFile, "/tmp/l.txt");
  EXPECT_EQ(options.exitAfterFrames, 120);
  EXPECT_EQ(options.exitOnScene, "Title");
  EXPECT_EQ(options.systemLanguage, 10);
}

TEST(Options, DefaultsWithoutArguments) {
  const ParsedOptions parsed = ParseOptions({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->isHeadless);
  EXPECT_EQ(parsed.options->exitAfterFrames, -1);
  EXPECT_FALSE(parsed.options->systemLanguage);
}

TEST(Options, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--data-dir"},
      {"--exit-after-frames", "ten"},
      {"--exit-after-frames", "-5"},
      {"--exit-after-frames", "12x"},
      {"--system-language", "99999"},
  };
  for (const auto& args : bad) {
    const ParsedOptions parsed = ParseOptions(args);
    EXPECT_FALSE(parsed.options) << args.front();
    EXPECT_FALSE(parsed.error.empty()) << args.front();
  }
  EXPECT_TRUE(ParseOptions({"--help"}).isHelp);
}

}  // namespace
}  // namespace orvessa
