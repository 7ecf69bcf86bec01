// The built program, headless, playing a new player's first game (the tutorial) with the
// scripted player's `autoplay` to its result screens and back to Home, with a pinned seed: two runs
// against two fresh local servers send the same report, byte for byte, but for the account and the
// game.

#include "tests/game/program/SeededRuns.h"

namespace {

using seededruns::WithoutIds;

constexpr const char* kFirstGame =
    "wait-scene Title\n"
    "tap StartButton\n"
    "tap AcceptButton\n"
    "wait-scene Game\n"
    "autoplay\n"
    "wait-result\n"
    "tap NextButton\n"
    "tap NextButton\n"
    "tap HomeButton\n"
    "wait-scene Home\n";

class SeededGameTest : public seededruns::SeededRuns {
protected:
  void SetUp() override {
    SeededRuns::SetUp();
    WriteScript("first-game.txt", kFirstGame);
  }

  // One run on a fresh server and a fresh device: the body of the report it sent.
  std::string PlayFirstGame(const std::string& run) {
    testserver::TestServer server(testserver::TestServer::Options{.keptRequests = 1000});
    server.Start();
    const seededruns::ProgramRun played = Play(server, run, "first-game.txt", "7");
    EXPECT_EQ(played.status, 0) << played.standardError;
    const auto reports = server.RequestsTo("GetResultReward");
    EXPECT_EQ(reports.size(), 1U);
    return reports.empty() ? std::string() : reports.front().body;
  }
};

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
