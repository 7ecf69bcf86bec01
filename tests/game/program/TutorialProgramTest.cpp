// The built program, headless, as a new player: the terms accepted, the tutorial played by its
// steps (the scripted player taps where the finger points) or skipped at step 3, the result
// screens, and Home; the local server then holds one closed tutorial game, one grant and the
// steps the player reported.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "records/game/GameRecords.h"
#include "tests/support/ChildProcess.h"
#include "testserver/RecordText.h"
#include "testserver/ServerState.h"
#include "testserver/TestServer.h"

namespace {

namespace fs = std::filesystem;

// Script pieces are joined as plain text, so each must end with a newline or its last command
// would run into the next one.
constexpr const char* kIntoTheTutorial =
    "wait-scene Title\n"
    "tap StartButton\n"
    "tap AcceptButton\n"
    "wait-scene Game\n";
constexpr const char* kResultScreensToHome =
    "wait-result\n"
    "tap NextButton\n"
    "tap NextButton\n"
    "tap HomeButton\n"
    "wait-scene Home\n";

// What one run left behind, copied out because the server ends with Play. histories and grants
// count the start and result requests received. report stays null when no result was sent.
struct Played {
  std::vector<std::int32_t> steps;
  int histories = 0;
  bool isClosed = false;
  int grants = 0;
  wire::Ptr<Orvessa::GameDataMpo> report;
};

class TutorialProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id and test name keep tests running at the same time apart. The folder is
    // removed first in case an earlier process with the same id left one.
    m_Dir =
        fs::temp_directory_path() / ("orvessa-tutorial-" + std::to_string(getpid()) + "-" + test);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // Runs the script once against a new server and gathers the evidence from two sides: the
  // requests the server received and the state it holds afterwards.
  Played Play(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(m_Dir / "script.txt") << script;
    testserver::TestServer server{testserver::TestServer::Options{.keptRequests = 1000}};
    server.Start();
    const testsupport::ProgramRun run = testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--seed", "7", "--server", server.Origin(), "--data-dir",
         (m_Dir / "device").string(), "--script", (m_Dir / "script.txt").string()},
        m_Dir);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(run.status, 0) << run.standardError;
    Played played;
    // A tutorial game is started by its own request, never by the ordinary one.
    EXPECT_TRUE(server.RequestsTo("StartGame").empty());
    played.histories = static_cast<int>(server.RequestsTo("StartTutorialGame").size());
    const auto reports = server.RequestsTo("GetResultReward");
    played.grants = static_cast<int>(reports.size());
    // Without a report there is no history id to look up, so steps stay empty and isClosed stays
    // false.
    if (reports.empty()) return played;
    played.report = testserver::Decode<Orvessa::GameDataMpo>(reports.front().body);
    server.WithState([&](testserver::ServerState& state) {
      // The test does not know the new account's id, so it goes from the report's history id to
      // the history, and from there to the account whose steps it wants.
      const auto history = state.games.Find(played.report->history_id);
      if (!history) return;
      played.isClosed = history->isTutorial && history->state == testserver::PlayState::Rewarded;
      played.steps = state.games.TutorialSteps(history->accountId);
    });
    return played;
  }

  fs::path m_Dir;
};

TEST_F(TutorialProgramTest, ANewPlayerPlaysTheTutorialByItsStepsToHome) {
  const Played played = Play(std::string(kIntoTheTutorial) + "autoplay\n" + kResultScreensToHome);
  EXPECT_EQ(played.histories, 1);
  EXPECT_TRUE(played.isClosed);
  EXPECT_EQ(played.grants, 1);
  EXPECT_EQ(played.steps, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
  // Stops here on a null report, which the lines below dereference.
  ASSERT_TRUE(played.report);
  EXPECT_EQ(played.report->tutorial, 1);
  EXPECT_EQ(played.report->cardDtos->at(0)->place, 1);
}

TEST_F(TutorialProgramTest, ANewPlayerSkipsTheTutorialAtStepThree) {
  const Played played = Play(std::string(kIntoTheTutorial) +
                             "wait-log Scene 'Game' is ready\n"
                             "tap Block_0_0\n"
                             "wait 0.5\n"
                             "tap Block_1_1\n"
                             "wait 0.5\n"
                             "tap TutorialSkip\n" +
                             kResultScreensToHome);
  // A skipped tutorial is still reported and rewarded once, just like one played to the end.
  EXPECT_EQ(played.histories, 1);
  EXPECT_TRUE(played.isClosed);
  EXPECT_EQ(played.grants, 1);
  // The skip is recorded as the negated number of the step it happened at: steps 1 to 3 are
  // reached, then -3 is added.
  EXPECT_EQ(played.steps, (std::vector<std::int32_t>{1, 2, 3, -3}));
  ASSERT_TRUE(played.report);
  // The script taps only two blocks before skipping, yet the report carries seven marks, so this
  // count does not follow from the taps alone.
  EXPECT_EQ(played.report->cardDtos->at(0)->marks->size(), 7u);
}

}  // namespace
