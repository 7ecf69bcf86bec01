#include "app/Options.h"

#include <gtest/gtest.h>

namespace orvessa {
namespace {

TEST(Options, ReadsEveryOption) {
  const ParsedOptions parsed = ParseOptions({"--headless",
                                             "--server",
                                             "http://127.0.0.1:8080",
                                             "--data-dir",
                                             "/tmp/d",
                                             "--log-file",
                                             "/tmp/l.txt",
                                             "--exit-after-frames",
                                             "120",
                                             "--exit-on-scene",
                                             "Title",
                                             "--system-language",
                                             "10",
                                             "--script",
                                             "walk.txt",
                                             "--seed",
                                             "7",
                                             "--store-sheet",
                                             "paid-later",
                                             "--store-update"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const Options& options = *parsed.options;
  EXPECT_TRUE(options.isHeadless);
  EXPECT_EQ(options.serverOrigin, "http://127.0.0.1:8080");
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(options.logFile, "/tmp/l.txt");
  EXPECT_EQ(options.exitAfterFrames, 120);
  EXPECT_EQ(options.exitOnScene, "Title");
  EXPECT_EQ(options.systemLanguage, 10);
  EXPECT_EQ(options.scriptFile, "walk.txt");
  EXPECT_EQ(options.seed, 7U);
  EXPECT_EQ(options.storeSheet, StoreSheetAnswer::PaidLater);
  EXPECT_TRUE(options.isStoreUpdateAvailable);
}

TEST(Options, DefaultsWithoutArguments) {
  const ParsedOptions parsed = ParseOptions({});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->isHeadless);
  EXPECT_TRUE(parsed.options->serverOrigin.empty());
  EXPECT_EQ(parsed.options->exitAfterFrames, -1);
  EXPECT_FALSE(parsed.options->systemLanguage);
  EXPECT_FALSE(parsed.options->seed);
  EXPECT_FALSE(parsed.options->storeSheet) << "the window asks, a headless run buys";
  EXPECT_FALSE(parsed.options->isStoreUpdateAvailable);
}

TEST(Options, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"},
      {"--data-dir"},
      {"--script"},
      {"--exit-after-frames", "ten"},
      {"--exit-after-frames", "-5"},
      {"--exit-after-frames", "12x"},
      {"--seed", "seven"},
      {"--seed"},
      {"--system-language", "99999"},
      {"--store-sheet", "Bought"},
      {"--store-sheet"},
  };
  for (const auto& args : bad) {
    const ParsedOptions parsed = ParseOptions(args);
    EXPECT_FALSE(parsed.options) << args.front();
    EXPECT_FALSE(parsed.error.empty()) << args.front();
  }
  EXPECT_TRUE(ParseOptions({"--help"}).isHelp);
}

// The requests' paths are appended to the origin, so only a bare http or https origin will do.
TEST(Options, ServerTakesOnlyAnHttpOrHttpsOrigin) {
  const struct {
    const char* address;
    const char* origin;  // null: refused
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"https://game.example.com", "https://game.example.com"},
      {"HTTP://Localhost:9000/", "http://Localhost:9000"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"ftp://127.0.0.1", nullptr},
      {"file:///etc/passwd", nullptr},
      {"127.0.0.1:8080", nullptr},
      {"http://", nullptr},
      {"http://user:secret@127.0.0.1", nullptr},
      {"http://127.0.0.1/Android", nullptr},
      {"http://127.0.0.1/?x=1", nullptr},
      {"http://127.0.0.1/#top", nullptr},
      {"http://127.0.0.1 /", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions({"--server", c.address});
    if (c.origin) {
      ASSERT_TRUE(parsed.options) << c.address << ": " << parsed.error;
      EXPECT_EQ(parsed.options->serverOrigin, c.origin) << c.address;
    } else {
      EXPECT_FALSE(parsed.options) << c.address;
      EXPECT_NE(parsed.error.find("--server"), std::string::npos) << c.address;
    }
  }
}

}  // namespace
}  // namespace orvessa
