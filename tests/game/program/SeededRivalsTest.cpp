// The built program, headless, with a pinned seed: a new player on stage 2 plays the first game
// and then a game of four cards from Home against the computer rivals, with the attentive
// `autoplay` and skills used automatically. Two runs on two fresh servers send the same report,
// and the places the report gives the cards leave room for the places the rivals took.

#include <set>
#include <string>

#include "records/account/UserDto.h"
#include "tests/game/program/SeededRuns.h"
#include "tests/support/ScriptWalks.h"

namespace {

using seededruns::WithoutIds;

// A new player on stage 2 is offered the starter and the rookie bundle on the first arrival.
const std::string kFourCards =
    std::string(testsupport::ScriptWalks::kNewPlayerThroughTheTutorial) +
    "wait-log LoginBonusDialog.Open\n"
    "wait 1\n"
    "tap ReceiveButton\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log RouletteDialog.Open\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log NewsDialog.Open\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log OfferHandler.OfferDialogOpen: com.quenvale.orvessa.starterbundle\n"
    "wait 1\n"
    "tap CloseButton\n"
    "wait-log OfferHandler.OfferDialogOpen: com.quenvale.orvessa.rookiebundle\n"
    "wait 1\n"
    "tap CloseButton\n"
    "tap OkButton   # the name tutorial's editor\n"
    "wait-log Home: start-up done\n"
    "tap PlayButton\n"
    "wait 1\n"
    "tap Card4\n"
    "tap スタート\n"
    "wait-scene Game\n"
    "autoplay\n"
    "wait-result\n"
    "leave-result\n"
    "wait-scene Home\n";

struct Played {
  std::string report;
  std::vector<int> rivalPlaces;
};

class SeededRivalsTest : public seededruns::SeededRuns {
protected:
  void SetUp() override {
    SeededRuns::SetUp();
    WriteScript("four-cards.txt", kFourCards.c_str());
  }

  // A new player who starts on stage 2 with coins for four cards: the first game, then from Home
  // the game of four cards. Answers the second report and the places the rivals took in it.
  Played PlayOnStage2(const std::string& device) {
    testserver::TestServer server(testserver::TestServer::Options{
        .keptRequests = 1000, .newAccount = {.bingoCoins = 5000, .stage = 2}});
    server.Start();
    const seededruns::ProgramRun run = Play(server, device, "four-cards.txt", "11");
    const std::string& text = run.log;
    EXPECT_EQ(run.status, 0) << run.standardError
                             << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    const auto reports = server.RequestsTo("GetResultReward");
    EXPECT_EQ(reports.size(), 2U);
    Played played;
    if (reports.size() >= 2) played.report = reports.back().body;
    // Only the second game's rival places: those after its start.
    const std::size_t second = text.rfind("Scene 'Game' is ready");
    const std::string line = "Rival bingo: place ";
    for (std::size_t at = text.find(line, second == std::string::npos ? 0 : second);
         at != std::string::npos; at = text.find(line, at + 1)) {
      played.rivalPlaces.push_back(std::stoi(text.substr(at + line.size(), 4)));
    }
    return played;
  }
};

TEST_F(SeededRivalsTest, TwoRunsOfAFourCardGameAgainstRivalsSendTheSameReport) {
  const Played first = PlayOnStage2("first");
  const Played second = PlayOnStage2("second");
  ASSERT_FALSE(first.report.empty());
  EXPECT_EQ(WithoutIds(first.report), WithoutIds(second.report));
  EXPECT_EQ(first.rivalPlaces, second.rivalPlaces);

  const auto report = testserver::Decode<Orvessa::GameDataMpo>(first.report);
  EXPECT_EQ(report->card_count, 4);
  int usedItems = 0;
  for (const std::int32_t used : *report->used_items) usedItems += used;
  EXPECT_GT(usedItems, 0);  // auto-use was on

  // The rivals took places, and no card's place is one a rival took: together they count up
  // from 1 without a gap.
  EXPECT_FALSE(first.rivalPlaces.empty());
  std::set<int> places(first.rivalPlaces.begin(), first.rivalPlaces.end());
  int claimed = 0;
  for (const auto& card : *report->cardDtos) {
    if (card->place <= 0) continue;
    ++claimed;
    EXPECT_TRUE(places.insert(card->place).second) << card->place;
  }
  EXPECT_EQ(places.size(), first.rivalPlaces.size() + static_cast<std::size_t>(claimed));
  EXPECT_EQ(*places.begin(), 1);
  EXPECT_EQ(*places.rbegin(), static_cast<int>(places.size()));
}

}  // namespace
