/*
 * Checks which links may be opened, what the log tells about them, and how a link reaches the
 * desktop's opener. The rules and the log are tested on a recording opener that starts nothing.
 * The desktop tests change PATH for a single Open call and restore it before any assertion, so a
 * failed check can't leave the changed PATH to later tests.
 */
#include "platform/system/UrlOpener.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace platform {
namespace {

TEST(UrlOpenerTest, OnlyHttpsAndMailtoLinksAreOpened) {
  struct Case {
    const char* url;
    bool isOpenable;
  };
  for (const Case& c : {
           Case{"https://orvessa.example/privacy-policy", true},
           Case{"HTTPS://orvessa.example/", true},
           Case{"https://orvessa.example/a?b=c&d=$(id);e", true},
           Case{"mailto:support@orvessa.example?subject=Inquiry&body=%0A", true},
           Case{"http://orvessa.example/", false},
           Case{"file:///etc/passwd", false},
           Case{"javascript:alert(1)", false},
           Case{"intent://scan/#Intent;scheme=zxing;end", false},
           Case{"--help", false},
           Case{"https://", false},
           Case{"https:///etc/passwd", false},
           Case{"mailto:", false},
           Case{"https://orvessa.example/a b", false},
           Case{"https://orvessa.example/\n--new-window", false},
           Case{"", false},
       }) {
    EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.isOpenable) << c.url;
    engine::LogCapture log;
    // A new opener for each link, so the number of recorded links is 1 or 0 and owes nothing to
    // earlier rows.
    RecordingUrlOpener opener;
    EXPECT_EQ(opener.Open(c.url), c.isOpenable) << c.url;
    EXPECT_EQ(opener.Opened().size(), c.isOpenable ? 1u : 0u) << c.url;
  }
}

TEST(UrlOpenerTest, TheLogShowsNoQueryAndNoMailText) {
  engine::LogCapture log;
  RecordingUrlOpener opener;
  opener.Open("https://orvessa.example/page?id=secret#part");
  opener.Open("mailto:support@orvessa.example?body=player-id");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Url] opened https://orvessa.example/page"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Url] opened a mailto link"));
  // The checks above only show that the shortened lines exist; this loop makes sure that no other
  // line gives the private parts away.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("player-id"), std::string::npos) << line.text;
  }
}

// The desktop opener starts whatever "xdg-open" is first on PATH: here a script that writes
// down how many arguments it got and the first one, so a link full of shell syntax must arrive
// as one untouched argument.
TEST(UrlOpenerTest, TheDesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvessa-url-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path record = dir / "record.txt";
  {
    // The inner scope flushes and closes the script before it is started. The script writes to
    // record.tmp and then renames it, so the wait below, which looks for record.txt, can't read a
    // half-written record.
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << (dir / "record.tmp").string()
           << "\"\n"
           << "mv \"" << (dir / "record.tmp").string() << "\" \"" << record.string() << "\"\n";
  }
  // A newly written file isn't executable, and the search through PATH needs it to be.
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  // Copied into a string at once, because a later setenv may invalidate the pointer that getenv
  // returned.
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

  const std::string link = "https://orvessa.example/a;touch${IFS}pwned&b=$(id)|`id`";
  DesktopUrlOpener opener;
  const bool isOpened = opener.Open(link);
  ::setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(isOpened);

  // The script runs as a process of its own; give it a few seconds of wall time at most.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
    // At most 500 waits of 10 ms, five seconds in all; the loop ends as soon as the record
    // appears.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(record));
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + link + "\n");
  // A shell would have split the link at the semicolon and run the touch, leaving this file in the
  // working directory.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
  std::filesystem::remove_all(dir);
}

TEST(UrlOpenerTest, AMissingDesktopOpenerIsLoggedNotFatal) {
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", "/nonexistent-orvessa-dir", 1);
  engine::LogCapture log;
  DesktopUrlOpener opener;
  // The link itself is openable, so the false result and the warning come from the missing program
  // and not from the link rules.
  const bool isOpened = opener.Open("https://orvessa.example/");
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_FALSE(isOpened);
  ASSERT_FALSE(log.Texts(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(
      log.Texts(engine::LogLevel::Warning)[0].starts_with("[Url] could not start xdg-open"));
}

}  // namespace
}  // namespace platform
