// The script reader: which lines make which steps, and which lines are refused with their
// line number, before anything runs.

#include "app/script/PlayerSteps.h"
#include "app/script/ScriptReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace Orvessa::Script {
namespace {

// One expected step. The line counts from 1 and includes blank and comment lines, because it must
// lead back to the place in the text.
struct Read {
  int line;
  const char* name;
  const char* argument;
};

TEST(ScriptReader, ReadsStepsAndSkipsBlankLinesAndComments) {
  const struct {
    const char* text;
    std::vector<Read> steps;
  } cases[] = {
      {"", {}},
      {"\n\n   \n\t\n", {}},
      {"tap StartButton", {{1, "tap", "StartButton"}}},
      {"  tap \t 同意する  \n", {{1, "tap", "同意する"}}},
      {"tap Open the menu", {{1, "tap", "Open the menu"}}},
      {"# a comment\n\nwait 1.5\r\nwait 0\n", {{3, "wait", "1.5"}, {4, "wait", "0"}}},
      {"tap No.#1   # the first", {{1, "tap", "No.#1"}}},
      {"copy TransferIdInputField\npaste\npress Escape",
       {{1, "copy", "TransferIdInputField"}, {2, "paste", ""}, {3, "press", "Escape"}}},
      {"   # indented comment\ntype USER100001", {{2, "type", "USER100001"}}},
      {"wait-scene Title\nwait-log Scene transition to 'Title': LoadEnd\nscreenshot docs/title.png",
       {{1, "wait-scene", "Title"},
        {2, "wait-log", "Scene transition to 'Title': LoadEnd"},
        {3, "screenshot", "docs/title.png"}}},
  };
  for (const auto& c : cases) {
    const ScriptRead read = ReadScript(c.text, PlayerSteps(), "walk.txt");
    // Both asserts stop the test before the loop, which would otherwise index entries that a
    // refused or shorter script does not have.
    ASSERT_EQ(read.error, "") << c.text;
    ASSERT_EQ(read.script.entries.size(), c.steps.size()) << c.text;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const ScriptEntry& entry = read.script.entries[i];
      EXPECT_EQ(entry.line, c.steps[i].line) << c.text;
      EXPECT_EQ(entry.name, c.steps[i].name) << c.text;
      EXPECT_EQ(entry.argument, c.steps[i].argument) << c.text;
      // Reading already builds the step, so a bad argument is found here and not halfway through a
      // run.
      EXPECT_NE(entry.step, nullptr) << c.text;
    }
  }
}

TEST(ScriptReader, RefusesABadLineNamingIt) {
  const struct {
    const char* text;
    const char* error;  // the error starts so
  } cases[] = {
      {"fly away",
       "walk.txt line 1: unknown step \"fly\" (the steps are autoplay, collect-rewards, copy, "
       "leave-result, paste, press, screenshot, tap, type, wait, wait-log, wait-result, "
       "wait-scene)"},
      {"wait 1\n\n# then\nTap StartButton", "walk.txt line 4: unknown step \"Tap\""},
      {"tap", "walk.txt line 1: tap: needs the label or name of a control"},
      {"tap   # only a comment", "walk.txt line 1: tap: needs"},
      {"type", "walk.txt line 1: type: needs"},
      {"wait-scene", "walk.txt line 1: wait-scene: needs a scene name"},
      {"wait-log", "walk.txt line 1: wait-log: needs"},
      {"screenshot", "walk.txt line 1: screenshot: needs a file name"},
      {"wait", "walk.txt line 1: wait: needs a number of seconds"},
      {"tap A\nwait -1",
       "walk.txt line 2: wait: needs a number of seconds (0 or more), not \"-1\""},
      {"wait 1s", "walk.txt line 1: wait: needs"},
      {"wait 1 2", "walk.txt line 1: wait: needs"},
      {"wait nan", "walk.txt line 1: wait: needs"},
      {"wait inf", "walk.txt line 1: wait: needs"},
      {"autoplay soon",
       "walk.txt line 1: autoplay: takes nothing or a number of seconds, not \"soon\""},
      {"autoplay -5", "walk.txt line 1: autoplay: takes nothing or a number of seconds"},
      {"wait-result now", "walk.txt line 1: wait-result: takes nothing after its name"},
      {"press Enter", "walk.txt line 1: press: needs a key (Escape), not \"Enter\""},
      {"press", "walk.txt line 1: press: needs a key (Escape)"},
      {"copy", "walk.txt line 1: copy: needs the name of a text field or label"},
      {"paste now", "walk.txt line 1: paste: takes nothing after its name, not \"now\""},
  };
  for (const auto& c : cases) {
    const ScriptRead read = ReadScript(c.text, PlayerSteps(), "walk.txt");
    // Only the beginning is compared, so most cases can leave out the tail of the message.
    EXPECT_TRUE(read.error.starts_with(c.error)) << c.text << "\n  " << read.error;
  }
}

TEST(ScriptReader, OnlyAScreenshotStepAsksForDrawnFrames) {
  // The flag is known from reading alone, so a caller can choose whether to draw before any step
  // runs.
  EXPECT_FALSE(ReadScript("tap A\nwait 1\nwait-scene Home", PlayerSteps()).script.drawsFrames);
  EXPECT_TRUE(ReadScript("tap A\nscreenshot a.png", PlayerSteps()).script.drawsFrames);
}

// The game's own steps join through the registry; the reader knows nothing of them.
TEST(ScriptReader, ReadsAStepAddedToTheRegistry) {
  struct Autoplay final : ScriptStep {
    explicit Autoplay(std::string) {}
    StepResult Run(StepContext&) override { return StepResult::Done(); }
  };
  // A separate registry is extended here. Its "autoplay" takes the place of the player's step of
  // that name, which accepts only nothing or a number of seconds; the last check shows that
  // PlayerSteps() itself still refuses "daub-all".
  StepRegistry steps = PlayerSteps();
  steps.Add("autoplay", TextArgumentStep<Autoplay>("a strategy"));
  const ScriptRead read = ReadScript("wait-scene Game\nautoplay daub-all\n", steps);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.script.entries.size(), 2u);
  EXPECT_EQ(read.script.entries[1].name, "autoplay");
  EXPECT_NE(ReadScript("autoplay daub-all", PlayerSteps()).error, "");
}

TEST(ScriptReader, AnUnreadableFileIsAnError) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvessa-reader-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(ReadScriptFile(dir / "missing.txt", PlayerSteps()).error,
            "cannot read the script " + (dir / "missing.txt").string());
  // On Linux a directory can be opened for reading and fails only when it is read, so a successful
  // open is not enough to accept a script.
  EXPECT_EQ(ReadScriptFile(dir, PlayerSteps()).error, "cannot read the script " + dir.string());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(dir / "walk.txt") << "wait 2\n";
  const ScriptRead read = ReadScriptFile(dir / "walk.txt", PlayerSteps());
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.script.source, (dir / "walk.txt").string());
  EXPECT_EQ(read.script.entries.size(), 1u);
  // The checks above are all EXPECT, so a failed one still reaches this cleanup.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Orvessa::Script
