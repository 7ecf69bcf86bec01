// The local server's collection grants over HTTP: the pieces a rewarded game reports as new are
// the ones the account's collection gains (each once), and the tutorial's first piece, which the
// client shows on its own, is collected though the reply's rewards do not name it; and the
// piggy bank saves the bingo coins each game wins until its weekly reset empties it.

#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testserver {
namespace {

using Orvessa::GameResultMpo;

class CollectionGrantTest : public ::testing::Test {
protected:
  CollectionGrantTest() {
    m_Server.WithState([&](ServerState& state) {
      const Account account =
          RegisterAccount(state.accounts, {"USER100002", "Japanese", "1.0.0", "Pixel 8", false});
      m_GenerateId = account.generateId;
      m_AccountId = account.accountId;
      return 0;
    });
    m_Server.Start();
    m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Server.Port());
  }

  // Reports a game of `cards` cards (the tutorial's when `isTutorial`), each card with a bingo
  // in places 1, 2, ... in slot order; the reply, or null when it was refused.
  wire::Ptr<GameResultMpo> Report(int cards, bool isTutorial) {
    Orvessa::GameDataMpo report;
    report.history_id = m_Server.WithState(
        [&](ServerState& state) { return state.games.Open(m_AccountId, 1, cards, isTutorial); });
    report.generate_id = m_GenerateId;
    report.card_count = cards;
    report.tutorial = isTutorial ? 1 : 0;
    report.used_items = std::vector<std::int32_t>(9, 0);
    report.cardDtos.emplace();
    for (int slot = 0; slot < 4; ++slot) {
      auto card = std::make_shared<Orvessa::CardDto>();
      card->marks.emplace();
      if (slot < cards) {
        card->place = slot + 1;
        card->bingo = 1;
        for (int mark = 0; mark < 5; ++mark)
          card->marks->push_back(std::make_shared<Orvessa::BingoMarkDto>());
      }
      report.cardDtos->push_back(std::move(card));
    }
    const httplib::Result result =
        m_Client->Post("/Android/Orvessa/GetResultReward", Encode(report), "application/x-msgpack");
    if (!result || result->status != 200) {
      ADD_FAILURE() << (result ? result->body : httplib::to_string(result.error()));
      return nullptr;
    }
    return Decode<GameResultMpo>(result->body);
  }

  // The clock of the server's stores, in Unix seconds.
  void SetClock(std::int64_t seconds) {
    m_Server.WithState([seconds](ServerState& state) {
      state.SetClock([seconds] { return seconds; });
      return 0;
    });
  }
  std::int32_t BankAfterLoadHome() {
    const httplib::Result result =
        m_Client->Post("/Android/Orvessa/LoadHome", httplib::Params{{"generate_id", m_GenerateId}});
    EXPECT_TRUE(result && result->status == 200);
    return Stored().bank_volume;
  }

  Orvessa::UserDto Stored() {
    return m_Server.WithState(
        [&](ServerState& state) { return AccountSession(state.accounts, m_GenerateId).User(); });
  }
  void SetCollection(const std::string& pieces) {
    m_Server.WithState([&](ServerState& state) {
      AccountSession account(state.accounts, m_GenerateId);
      account.User().current_collection = pieces;
      account.Save();
      return 0;
    });
  }

  TestServer m_Server;
  std::unique_ptr<httplib::Client> m_Client;
  std::string m_GenerateId;
  std::int64_t m_AccountId = 0;
};

TEST_F(CollectionGrantTest, TheTutorialCollectsTheFirstPieceWithoutNamingItInTheRewards) {
  const wire::Ptr<GameResultMpo> reply = Report(1, true);
  ASSERT_TRUE(reply && reply->rewardDto && reply->userdata);
  EXPECT_TRUE(reply->rewardDto->collectionRewardDtos->empty())
      << "the client adds the tutorial's piece to what it shows";
  EXPECT_EQ(reply->userdata->GetCollectionList(), std::vector<std::int32_t>{1});
  EXPECT_EQ(Stored().GetCollectionList(), std::vector<std::int32_t>{1});
}

TEST_F(CollectionGrantTest, EachNewPieceIsCollectedOnceAndARepeatedOneIsPaidInCoins) {
  SetCollection("1_2_3_4_5_6_7");  // one piece of eight still missing
  const std::int32_t coinsBefore = Stored().coin;
  const wire::Ptr<GameResultMpo> reply = Report(4, false);
  ASSERT_TRUE(reply && reply->rewardDto && reply->userdata);

  std::vector<std::int32_t> expected = {1, 2, 3, 4, 5, 6, 7};
  int repeats = 0;
  for (const auto& won : *reply->rewardDto->collectionRewardDtos) {
    for (const auto& piece : *won->collectionRewardDetailDtos) {
      const bool wasHeld =
          std::find(expected.begin(), expected.end(), piece->get_collection_id) != expected.end();
      EXPECT_EQ(piece->new_collection, !wasHeld) << "piece " << piece->get_collection_id;
      if (wasHeld) ++repeats;
      if (!wasHeld) expected.push_back(piece->get_collection_id);
    }
  }
  EXPECT_GE(repeats, 3) << "four places, one missing piece";
  const Orvessa::UserDto stored = Stored();
  EXPECT_EQ(stored.GetCollectionList(), expected);
  EXPECT_EQ(reply->userdata->GetCollectionList(), expected);
  EXPECT_GT(stored.coin, coinsBefore);  // marks, bingos, places and the repeats' coins
}

std::int32_t TicketsWon(const GameResultMpo& reply) {
  std::int32_t won = 0;
  for (const auto& [place, tickets] : *reply.rewardDto->get_tickets) won += tickets;
  return won;
}

TEST_F(CollectionGrantTest, EachGamesBingoCoinsFillThePiggyBankUntilItsMondayResetEmptiesIt) {
  constexpr std::int64_t kSunday = 1'798'977'600;       // 2027-01-03 12:00 UTC
  constexpr std::int64_t kBeforeReset = 1'799'053'140;  // Monday 08:59
  constexpr std::int64_t kReset = kBeforeReset + 60;    // Monday 09:00
  SetClock(kSunday);
  const wire::Ptr<GameResultMpo> first = Report(4, false);
  const wire::Ptr<GameResultMpo> second = Report(2, false);
  ASSERT_TRUE(first && second);
  const std::int32_t saved = TicketsWon(*first) + TicketsWon(*second);
  ASSERT_GT(saved, 0);
  EXPECT_EQ(Stored().bank_volume, saved);
  EXPECT_EQ(second->userdata->bank_volume, saved) << "the reply's account shows the jar";

  SetClock(kBeforeReset);
  EXPECT_EQ(BankAfterLoadHome(), saved);
  SetClock(kReset);
  EXPECT_EQ(BankAfterLoadHome(), 0) << "emptied at the reset";
  EXPECT_EQ(BankAfterLoadHome(), 0);
  const wire::Ptr<GameResultMpo> next = Report(1, false);
  ASSERT_TRUE(next);
  EXPECT_EQ(Stored().bank_volume, TicketsWon(*next)) << "the new week's jar fills again";
}

}  // namespace
}  // namespace testserver
