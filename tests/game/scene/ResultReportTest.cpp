/*
 * Tests how a finished, abandoned, forged or retired game is settled between the client and the
 * loopback server. Some tests play a real game in the scene and read the report it sent, while
 * others build a report by hand and send it through OrvessaController. A report is tied to its
 * game by the history id that the start produced, so a paid start must come before it. The stored
 * account is the main witness: snapshots taken around a request show what was granted, and
 * comparing encoded records covers whole objects instead of chosen fields.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "server/OrvessaController.h"
#include "tests/game/scene/GameSceneFixture.h"
#include "tests/support/Tap.h"
#include "tests/support/TaskOutcome.h"

namespace gametest {
namespace {

using Orvessa::GameDataMpo;
using Orvessa::OrvessaController;

// Adds to the scene fixture a way to read the stored account, to wait for controller calls and to
// play a game through to its answer.
class ResultReportTest : public GameSceneTest {
protected:
  // The account as the server keeps it.
  Orvessa::UserDto Stored(const testserver::Account& account) {
    // Every call decodes the record afresh and returns it by value, so a snapshot taken before a
    // request can be compared with one taken after it. The account must already be in the store,
    // because the result of Find is dereferenced directly.
    return *m_Loopback.server.WithState([&](testserver::AccountStore& store) {
      return testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
    });
  }
  // Starts the task and keeps running until its outcome is done, with 3000 as the limit. A timeout
  // is recorded as a non-fatal failure and the outcome is still returned, so callers check
  // Succeeded before they read the value.
  template <class T>
  std::shared_ptr<testsupport::Outcome<T>> Await(engine::Task<T> task) {
    auto outcome = testsupport::Start(std::move(task));
    EXPECT_TRUE(RunUntil([&] { return outcome->isDone; }, 3000));
    return outcome;
  }

  // The predicate does the playing as a side effect: each time it is evaluated in the Play state
  // it makes the scripted moves, then asks whether the result was answered. A fatal assertion here
  // leaves only this helper, so the calling test would carry on after a timeout.
  void PlayToTheResult() {
    ASSERT_TRUE(RunUntil([&] {
      if (GameManager::CurrentGameState() == GameManager::GameState::Play) {
        Orvessa::Game::PlayAttentively(*Game()->MutableRules());
      }
      return Game()->IsResultAnswered();
    }));
  }
};

TEST_F(ResultReportTest, ATwoCardGameIsRewardedOnceAndARetriedReportGetsTheSameAnswer) {
  const testserver::Account account = LogIn();
  StartGame(2);
  EXPECT_EQ(Stored(account).free_ticket, 800);  // stage 1: 100 a card
  PlayToTheResult();

  // The report is copied so that it can be sent again below, once marked as a retry and once
  // unchanged.
  const GameDataMpo report = *Game()->SentReport();
  const Orvessa::UserDto rewarded = Stored(account);
  const auto& result = *GameManager::ResultDataUtility();
  EXPECT_EQ(rewarded.total_card, 2);
  EXPECT_EQ(rewarded.total_bingo, result.GetBingoNum());
  EXPECT_EQ(rewarded.current_exp, result.GetTotalExp());
  EXPECT_GT(rewarded.current_exp, 0);
  // A game may pass no level, one or several, so the tickets are summed over the rows. The
  // expected balance is the 800 left after the start, plus the tickets for places, plus this sum.
  std::int32_t levelTickets = 0;
  for (const auto& levelUp : *result.RewardDto().expLevelUpRewardDtos)
    levelTickets += levelUp->get_ticekt;
  EXPECT_EQ(rewarded.free_ticket, 800 + result.GetTotalRankTicket() + levelTickets);
  EXPECT_EQ(GameData::UserDto()->current_exp, rewarded.current_exp);
  EXPECT_EQ(GameManager::PreUserDto()->current_exp, 0);  // the account before the rewards

  // The answer was lost: the retry gets the same reward and grants nothing more.
  GameDataMpo retried = report;
  // This flag is the only difference between the report that is answered again and the one that is
  // refused further down.
  retried.retry = 1;
  const auto again = Await(OrvessaController::GetResultReward(retried));
  ASSERT_TRUE(again->Succeeded()) << again->ErrorText();
  EXPECT_EQ(testserver::Encode(*again->value->rewardDto), testserver::Encode(result.RewardDto()));
  EXPECT_EQ(testserver::Encode(Stored(account)), testserver::Encode(rewarded));

  // A second first report of the same game is refused.
  const auto second = Await(OrvessaController::GetResultReward(report));
  EXPECT_FALSE(second->Succeeded());
  EXPECT_EQ(Stored(account).current_exp, rewarded.current_exp);
}

// Leaves the scene between the moment the earlier account is saved and the end of the finish, then
// checks that the result outlives the scene.
TEST_F(ResultReportTest, LeavingDuringTheFinishKeepsTheAccountBeforeAndTheResultTogether) {
  LogIn();
  StartGame(1);
  // Stops at the first sign of PreUserDto and not at IsResultAnswered, because the scene has to be
  // left while the finish is still running.
  ASSERT_TRUE(RunUntil([&] {
    if (GameManager::CurrentGameState() == GameManager::GameState::Play) {
      Orvessa::Game::PlayAttentively(*Game()->MutableRules());
    }
    return GameManager::PreUserDto() != nullptr;
  }));
  // The finish banner is still up: the player leaves the scene at once.
  m_Headless.GetScenes().LoadSceneAsync("Home");
  m_Headless.RunFrames(5);
  // The scene's game object is gone by now, so the result below can come only from what
  // GameManager holds statically.
  EXPECT_EQ(Game(), nullptr);
  ASSERT_NE(GameManager::ResultDataUtility(), nullptr);
  EXPECT_EQ(GameManager::ResultDataUtility()->GetBingoNum(), 1);
}

// At 100 a card, a balance of 150 must refuse two cards and stay at 150. The same balance then
// pays for one card and leaves 150 - 100 = 50, which shows that the refused start took nothing.
TEST_F(ResultReportTest, APlayerWhoCannotPayForTheCardsIsRefused) {
  const testserver::Account account = LogIn();
  GiveBingoCoins(account, 150);  // enough for one card, not for two
  const auto start = Await(OrvessaController::StartGame(account.generateId, 2, 0, 0, 0, 0));
  EXPECT_FALSE(start->Succeeded());
  EXPECT_EQ(Stored(account).free_ticket, 150);
  const auto one = Await(OrvessaController::StartGame(account.generateId, 1, 0, 0, 0, 0));
  ASSERT_TRUE(one->Succeeded()) << one->ErrorText();
  EXPECT_EQ(one->value->userDto->free_ticket, 50);
}

// A report of two cards as the client would build it: card 0 took place 1 after 12 daubs, card 1
// has 7 daubs and no bingo.
GameDataMpo HonestReport(const testserver::Account& account, std::int32_t historyId) {
  GameDataMpo report;
  report.generate_id = account.generateId;
  // Nine zeros claim that no item was used, which is true of a game that was started but not
  // played.
  report.used_items = std::vector<std::int32_t>(9, 0);
  report.card_count = 2;
  report.app_ver = "1.0.0";
  report.history_id = historyId;
  std::vector<wire::Ptr<Orvessa::CardDto>> cards;
  // The report has four card slots even though two cards are played. The marks come out as 12, 7,
  // 0 and 0, so the unplayed slots hold an empty list.
  for (int slot = 0; slot < 4; ++slot) {
    auto card = std::make_shared<Orvessa::CardDto>();
    const int marks = slot == 0 ? 12 : slot == 1 ? 7 : 0;
    card->marks = std::vector<wire::Ptr<Orvessa::BingoMarkDto>>(marks);
    // Sizing the vector leaves null pointers, so every mark needs an object of its own before the
    // report is encoded.
    for (auto& mark : *card->marks) mark = std::make_shared<Orvessa::BingoMarkDto>();
    // Place and bingo are set together because the server refuses one without the other, as the
    // forgery cases show.
    if (slot == 0) card->place = 1, card->bingo = 1;
    cards.push_back(card);
  }
  report.cardDtos = cards;
  return report;
}

// Each forgery changes an otherwise valid report, so a refusal can be put down to that change
// alone.
TEST_F(ResultReportTest, ForgedReportsAreRefusedAndGrantNothing) {
  const testserver::Account account = LogIn();
  // The second account is registered directly in the store and given coins, so that it can pay for
  // a game whose history id the first account then tries to use.
  const testserver::Account other = m_Loopback.server.WithState([](testserver::AccountStore&
                                                                       store) {
    return testserver::RegisterAccount(store, {"USER999999", "English", "1.0.0", "x86_64", false});
  });
  GiveBingoCoins(other, 1000);
  const auto mine = Await(OrvessaController::StartGame(account.generateId, 2, 0, 0, 0, 0));
  const auto theirs = Await(OrvessaController::StartGame(other.generateId, 2, 0, 0, 0, 0));
  ASSERT_TRUE(mine->Succeeded() && theirs->Succeeded());
  // Taken after the start was paid for, so any later difference must come from a report.
  const Orvessa::UserDto before = Stored(account);

  // A named edit made in place on a report; the name appears in the failure message.
  struct Forgery {
    const char* name;
    std::function<void(GameDataMpo&)> forge;
  };
  // Card index 0 is the one with a place, 1 has marks but no bingo, and 2 was not played. In the
  // first case the resize adds 18 marks to the 7 already there; the added entries share one
  // object, which is enough for counting.
  const std::vector<Forgery> forgeries = {
      {"25 marks on a card",
       [](GameDataMpo& r) {
         (*r.cardDtos)[1]->marks->resize(25, std::make_shared<Orvessa::BingoMarkDto>());
       }},
      {"a place without a bingo", [](GameDataMpo& r) { (*r.cardDtos)[1]->place = 2; }},
      {"a bingo without a place", [](GameDataMpo& r) { (*r.cardDtos)[1]->bingo = 1; }},
      {"two cards in one place",
       [](GameDataMpo& r) { (*r.cardDtos)[1]->place = 1, (*r.cardDtos)[1]->bingo = 1; }},
      {"a place beyond every card", [](GameDataMpo& r) { (*r.cardDtos)[0]->place = 99; }},
      {"another card count", [](GameDataMpo& r) { r.card_count = 3; }},
      {"an unplayed slot with marks",
       [](GameDataMpo& r) { (*r.cardDtos)[2]->marks = (*r.cardDtos)[1]->marks; }},
      {"items it never had", [](GameDataMpo& r) { (*r.used_items)[6] = 1; }},
      {"a tutorial that was not", [](GameDataMpo& r) { r.tutorial = 1; }},
  };
  for (const Forgery& forgery : forgeries) {
    // A new report for every case keeps the edits from piling up.
    GameDataMpo report = HonestReport(account, mine->value->id);
    // Each case forges its own copy of the cards.
    for (auto& card : *report.cardDtos) card = std::make_shared<Orvessa::CardDto>(*card);
    forgery.forge(report);
    const auto answer = Await(OrvessaController::GetResultReward(report));
    EXPECT_FALSE(answer->Succeeded()) << forgery.name;
  }
  // Everything here is honest except the history id, which belongs to the other account's game.
  const auto stolen =
      Await(OrvessaController::GetResultReward(HonestReport(account, theirs->value->id)));
  EXPECT_FALSE(stolen->Succeeded()) << "another account's game";
  // One comparison after the loop is enough, since anything granted by an earlier forgery would
  // still show in the record.
  EXPECT_EQ(testserver::Encode(Stored(account)), testserver::Encode(before));

  // The game is still open: the honest report is rewarded.
  const auto honest =
      Await(OrvessaController::GetResultReward(HonestReport(account, mine->value->id)));
  ASSERT_TRUE(honest->Succeeded()) << honest->ErrorText();
  EXPECT_GT(Stored(account).current_exp, 0);
}

// Places the account one experience point below level 2, so the first point earned crosses it. The
// level table counts from 0: level n is at index n - 1, so level 2 is at index 1.
TEST_F(ResultReportTest, CrossingALevelGrantsItsRewardOnceAndARetryGrantsNothingAgain) {
  const testserver::Account account = LogIn();
  const auto levels = Orvessa::fixtures::Levels();
  m_Loopback.server.WithState([&](testserver::AccountStore& store) {
    auto user = testserver::Decode<Orvessa::UserDto>(store.Find(account.generateId)->record);
    user->level = 1;
    user->current_exp = (*levels)[1]->exp_required - 1;  // one short of level 2
    // Records are found by generateId but saved by accountId, so the two must not be swapped.
    store.SaveRecord(account.accountId, testserver::Encode(*user));
  });
  const auto start = Await(OrvessaController::StartGame(account.generateId, 2, 0, 0, 0, 0));
  ASSERT_TRUE(start->Succeeded()) << start->ErrorText();
  // The price of the cards has already been taken here, which leaves only rewards between this
  // snapshot and the next.
  const Orvessa::UserDto before = Stored(account);

  const auto answer =
      Await(OrvessaController::GetResultReward(HonestReport(account, start->value->id)));
  ASSERT_TRUE(answer->Succeeded()) << answer->ErrorText();
  const Orvessa::ResultRewardDto& reward = *answer->value->rewardDto;
  const Orvessa::UserDto after = Stored(account);
  // Without at least one row the loop below would check nothing and still pass.
  ASSERT_TRUE(reward.expLevelUpRewardDtos && !reward.expLevelUpRewardDtos->empty());
  // One row a level passed, from level 2 up to the level the account stands at now.
  std::int32_t levelTickets = 0;
  for (std::size_t k = 0; k < reward.expLevelUpRewardDtos->size(); ++k) {
    const auto& row = *(*reward.expLevelUpRewardDtos)[k];
    EXPECT_EQ(row.level, static_cast<std::int32_t>(2 + k));
    EXPECT_EQ(row.get_ticekt, (*levels)[static_cast<std::size_t>(row.level - 1)]->ticket);
    levelTickets += row.get_ticekt;
  }
  const auto levelUps = static_cast<std::int32_t>(reward.expLevelUpRewardDtos->size());
  EXPECT_EQ(after.level, 1 + levelUps);
  // The experience must lie between the threshold of the level reached and that of the next. After
  // one level-up the level is 2, so the bounds are indexes 1 and 2. The upper bound needs a
  // following row, so the account must not end on the last level.
  EXPECT_GE(after.current_exp, (*levels)[static_cast<std::size_t>(after.level - 1)]->exp_required);
  EXPECT_LT(after.current_exp, (*levels)[static_cast<std::size_t>(after.level)]->exp_required);
  std::int32_t placeTickets = 0;
  for (const auto& [place, tickets] : *reward.get_tickets) placeTickets += tickets;
  EXPECT_EQ(after.free_ticket, before.free_ticket + placeTickets + levelTickets);
  // Every level passed adds one item of the first two kinds and none of the third.
  EXPECT_EQ((*after.free_item_list)[0], (*before.free_item_list)[0] + levelUps);
  EXPECT_EQ((*after.free_item_list)[1], (*before.free_item_list)[1] + levelUps);
  EXPECT_EQ((*after.free_item_list)[2], (*before.free_item_list)[2]);
  EXPECT_EQ(testserver::Encode(*answer->value->userdata), testserver::Encode(after));

  // The answer was lost: the retry carries the same level-ups and grants none of them again.
  GameDataMpo retried = HonestReport(account, start->value->id);
  retried.retry = 1;
  const auto again = Await(OrvessaController::GetResultReward(retried));
  ASSERT_TRUE(again->Succeeded()) << again->ErrorText();
  EXPECT_EQ(testserver::Encode(*again->value->rewardDto), testserver::Encode(reward));
  EXPECT_EQ(testserver::Encode(Stored(account)), testserver::Encode(after));
}

TEST_F(ResultReportTest, ARetireClosesTheGameWithoutRewards) {
  const testserver::Account account = LogIn();
  StartGame(2);
  const Orvessa::UserDto started = Stored(account);
  // Read before the tap, because retiring leaves the game scene and takes Game() with it.
  const std::int32_t historyId = Game()->GamePlayHst()->id;
  ASSERT_TRUE(testsupport::Tap(m_Headless, m_Ui, "RetireButton"));
  ASSERT_TRUE(RunUntil([this] {
    return m_Loopback.server.RequestsTo("RetireGame").size() == 1 && ActiveScene() == "Home";
  }));
  // The record equals the one taken just after the start, so retiring neither grants anything nor
  // gives back the price of the cards.
  EXPECT_EQ(testserver::Encode(Stored(account)), testserver::Encode(started));
  // Nothing more can be reported of a retired game.
  const auto late = Await(OrvessaController::GetResultReward(HonestReport(account, historyId)));
  EXPECT_FALSE(late->Succeeded());
}

}  // namespace
}  // namespace gametest
