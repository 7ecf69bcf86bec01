// The built program, headless, playing a new player's first game with the scripted player's
// attentive `autoplay` to its result and back to Home, with a pinned seed: two runs against two
// fresh local servers send the same report, byte for byte, but for the account and the game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "records/game/GameRecords.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstGame =
    "wait-scene Title\n"
    "tap StartButton\n"
    "tap AcceptButton\n"
    "wait-scene Game\n"
    "autoplay\n"
    "wait-result\n"
    "wait-scene Home\n";

class SeededGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Dir = fs::temp_directory_path() / ("orvessa-seeded-" + std::to_string(getpid()) + "-" + test);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    std::ofstream(m_Dir / "first-game.txt") << kFirstGame;
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // One run on a fresh server and a fresh device: the body of the report it sent.
  std::string PlayFirstGame(const std::string& run) {
    testserver::TestServer server(testserver::TestServer::Options{.keptRequests = 1000});
    server.Start();
    const testsupport::ProgramRun played = testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--seed", "7", "--server", server.Origin(), "--data-dir", (m_Dir / run).string(), "--script",
         (m_Dir / "first-game.txt").string()},
        m_Dir);
    EXPECT_EQ(played.status, 0) << played.standardError;
    const auto reports = server.RequestsTo("GetResultReward");
    EXPECT_EQ(reports.size(), 1U);
    return reports.empty() ? std::string() : reports.front().body;
  }

  fs::path m_Dir;
};

// The report with the account and the game's id left out.
std::string WithoutIds(const std::string& body) {
  auto report = testserver::Decode<Orvessa::GameDataMpo>(body);
  if (!report) return {};
  report->generate_id.reset();
  report->history_id = 0;
  return testserver::Encode(*report);
}

TEST_F(SeededGameTest, TwoRunsWithOneSeedSendTheSameReport) {
  const std::string first = PlayFirstGame("first");
  const std::string second = PlayFirstGame("second");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(WithoutIds(first), WithoutIds(second));
  // Something was played: a card with its daubs.
  const auto report = testserver::Decode<Orvessa::GameDataMpo>(first);
  EXPECT_FALSE(report->cardDtos->at(0)->marks->empty());
}

}  // namespace
