// Each script that makes a README picture (docs/screenshots/NAME.script, which
// scripts/screenshots plays) is a test of its own: it plays through and writes its picture,
// here into the test's folder, as a new player on a fresh local server started with the
// script's "# server:" options, the game given its "# run with:" options, as
// scripts/screenshots does. The build lists the scripts, so a new one is a new test.

#include "tests/support/ChildProcess.h"
#include "testserver/ServerArguments.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kReceiptKey = "screenshot-receipt-key";

std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  std::stringstream list(ORVESSA_SCREENSHOT_SCRIPT_NAMES);
  for (std::string name; std::getline(list, name, ',');) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// The words of the script's first line that starts with `header`, as the shell splits them.
std::vector<std::string> HeaderWords(const fs::path& script, std::string_view header) {
  std::ifstream text(script);
  for (std::string line; std::getline(text, line);) {
    if (!line.starts_with(header)) continue;
    std::istringstream rest(line.substr(header.size()));
    std::vector<std::string> words;
    for (std::string word; rest >> word;) words.push_back(word);
    return words;
  }
  return {};
}

class ScreenshotScriptTest : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override {
    ::setenv("ORVESSA_STORE_KEY", kReceiptKey, 1);
    m_Dir = fs::temp_directory_path() /
            ("orvessa-screenshot-" + std::to_string(getpid()) + "-" + GetParam());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  fs::path m_Dir;
};

TEST_P(ScreenshotScriptTest, PlaysThroughAndWritesItsPicture) {
  const std::string name = GetParam();
  const fs::path script = fs::path(ORVESSA_SCREENSHOT_SCRIPTS) / (name + ".script");
  ASSERT_TRUE(fs::exists(script)) << script;

  testserver::ServerArguments defaults;
  defaults.options.keptRequests = 100;
  defaults.options.receiptKey = kReceiptKey;
  const auto server = testserver::ReadServerArguments(HeaderWords(script, "# server: "), defaults);
  ASSERT_TRUE(server) << name << ": its \"# server:\" line is not the server's options";
  testserver::TestServer local(server->options);
  local.Start(server->port);

  std::vector<std::string> arguments = {"--headless",
                                        "--seed",
                                        "7",
                                        "--server",
                                        local.Origin(),
                                        "--data-dir",
                                        (m_Dir / "data").string(),
                                        "--log-file",
                                        (m_Dir / "game.log").string()};
  for (std::string& option : HeaderWords(script, "# run with: ")) arguments.push_back(option);
  arguments.insert(arguments.end(), {"--script", script.string()});
  const testsupport::ProgramRun run =
      testsupport::RunProgramForError(ORVESSA_PROGRAM, arguments, m_Dir);
  EXPECT_EQ(run.status, 0) << name << ": " << run.standardError;
  EXPECT_TRUE(fs::exists(m_Dir / (name + ".png"))) << name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScreenshotScriptTest, ::testing::ValuesIn(ScriptNames()),
                         [](const auto& script) {
                           std::string name = script.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
