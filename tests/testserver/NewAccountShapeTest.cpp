// The local server's options that shape a new account for the screenshot scripts, over HTTP as
// the game meets them: the coins, the collection one piece short that the tutorial completes,
// an account without items whose level-ups bring none, and the operator message waiting at Home.

#include "records/account/AccountReplies.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/home/HomeMpo.h"
#include "records/testing/MasterData.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace testserver {
namespace {

using Orvessa::UserDto;

// Register has to run first in a test: until then there is no server, no client and no credential,
// and Post would go through a null client. Helpers return null after recording a failure, so the
// tests assert on a reply before they read it.
class NewAccountShapeTest : public ::testing::Test {
protected:
  // Starts a server with `options` and registers a new player on it; the registration's account.
  UserDto Register(TestServer::Options options) {
    // Assigning here destroys the server of an earlier Register call. The client is rebuilt after
    // it because the port is known only once the new server has started.
    m_Server = std::make_unique<TestServer>(std::move(options));
    m_Server->Start();
    m_Client = std::make_unique<httplib::Client>("127.0.0.1", m_Server->Port());
    const auto login = Post<Orvessa::LoginMpo>("UserRegister", {{"name", "USER100003"},
                                                                {"language", "Japanese"},
                                                                {"app_ver", "1.0.0"},
                                                                {"model", "Pixel 8"},
                                                                {"level_tester", "False"}});
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // UserDto. The failure is recorded here, and the next line leaves with an empty account.
    EXPECT_TRUE(login && login->userDto);
    if (!login || !login->userDto) return {};
    m_GenerateId = login->userDto->generate_id.value_or("");
    return *login->userDto;
  }

  template <class Reply>
  wire::Ptr<Reply> Post(const std::string& endpoint, const httplib::Params& fields) {
    // httplib sends Params as form fields; the game report further down is a msgpack body and so
    // calls Answer itself.
    return Answer<Reply>(m_Client->Post("/Android/Orvessa/" + endpoint, fields));
  }

  // The tutorial game, won on its one card with a full card's marks: the reply.
  wire::Ptr<Orvessa::GameResultMpo> PlayTheTutorial() {
    // The reply's id names the game just opened, and the report must carry it as history_id to be
    // matched with that game.
    const auto play =
        Post<Orvessa::GamePlayHstMpo>("StartTutorialGame", {{"generate_id", m_GenerateId}});
    if (!play) return nullptr;
    Orvessa::GameDataMpo report;
    report.history_id = play->id;
    report.generate_id = m_GenerateId;
    report.card_count = 1;
    report.tutorial = 1;
    report.used_items = std::vector<std::int32_t>(9, 0);
    report.cardDtos.emplace();
    // Four card slots are sent though one card is played. Slot 0 gets place 1, one bingo and 24
    // marks; the other three keep a mark list that is present but empty.
    for (int slot = 0; slot < 4; ++slot) {
      auto card = std::make_shared<Orvessa::CardDto>();
      card->marks.emplace();
      if (slot == 0) {
        card->place = 1;
        card->bingo = 1;
        for (int mark = 0; mark < 24; ++mark)
          card->marks->push_back(std::make_shared<Orvessa::BingoMarkDto>());
      }
      report.cardDtos->push_back(std::move(card));
    }
    return Answer<Orvessa::GameResultMpo>(m_Client->Post("/Android/Orvessa/GetResultReward",
                                                         Encode(report), "application/x-msgpack"));
  }

  std::string m_GenerateId;

private:
  template <class Reply>
  static wire::Ptr<Reply> Answer(const httplib::Result& result) {
    // A false result means that no reply arrived, so there is no body to show and the transport
    // error is printed. With a reply of another status, the body tells why the server refused.
    if (!result || result->status != 200) {
      ADD_FAILURE() << (result ? result->body : httplib::to_string(result.error()));
      return nullptr;
    }
    return Decode<Reply>(result->body);
  }

  // Members are destroyed in reverse order, so the client below goes before the server it talks
  // to. Keep the two in this order.
  std::unique_ptr<TestServer> m_Server;
  std::unique_ptr<httplib::Client> m_Client;
};

// Adds up the counts of the different items, so one number tells whether the account holds
// something.
std::int32_t ItemsOf(const UserDto& user) {
  const std::vector<std::int32_t> items = user.GetTotalItems();
  return std::accumulate(items.begin(), items.end(), 0);
}

TEST_F(NewAccountShapeTest, TheTutorialCompletesACollectionOnePieceShort) {
  TestServer::Options options;
  options.newAccount = {.stage = 2, .isOnePieceShort = true};
  const UserDto registered = Register(options);
  // The stage list counts from zero, so index 1 is stage 2, the stage set in the options above.
  const std::int32_t pieces = (*Orvessa::fixtures::Stages())[1]->collection_num;
  EXPECT_EQ(registered.current_stage, 2);
  // The list holds piece numbers, not flags: its size is the number of pieces held, and the
  // missing one is found by searching for piece 1.
  const std::vector<std::int32_t> held = registered.GetCollectionList();
  EXPECT_EQ(static_cast<std::int32_t>(held.size()), pieces - 1);
  EXPECT_EQ(std::count(held.begin(), held.end(), 1), 0) << "the tutorial's piece is left out";

  const auto result = PlayTheTutorial();
  ASSERT_TRUE(result && result->userdata);
  // Winning the tutorial adds the missing piece, so the size goes from pieces - 1 to pieces. The
  // full list is still reported under the current stage.
  EXPECT_EQ(static_cast<std::int32_t>(result->userdata->GetCollectionList().size()), pieces)
      << "the stage clear is due at Home";
}

TEST_F(NewAccountShapeTest, AnAccountWithoutItemsGainsNoneOnALevelUp) {
  TestServer::Options options;
  options.newAccount = {.coins = 300};
  // This switch belongs to the server and not to newAccount, because it also has to hold for
  // rewards given after registration, as the level-ups below show.
  options.isWithoutItems = true;
  const UserDto registered = Register(options);
  EXPECT_EQ(registered.coin, 300);
  EXPECT_EQ(ItemsOf(registered), 0);

  const auto result = PlayTheTutorial();
  ASSERT_TRUE(result && result->rewardDto && result->userdata);
  // Without this check an empty reward list would skip the loop, and the test would pass having
  // proved nothing about level-ups.
  ASSERT_FALSE(result->rewardDto->expLevelUpRewardDtos->empty()) << "the tutorial levels up";
  for (const auto& level : *result->rewardDto->expLevelUpRewardDtos) {
    const std::vector<std::int32_t>& items = *level->get_item;
    EXPECT_EQ(std::accumulate(items.begin(), items.end(), 0), 0) << "level " << level->level;
    EXPECT_GT(level->get_ticekt, 0) << "the level's bingo coins stay";
  }
  // The account is checked as well as the rewards, since an item could be credited without being
  // listed in a level's reward.
  EXPECT_EQ(ItemsOf(*result->userdata), 0);
}

TEST_F(NewAccountShapeTest, AnOperatorMessageWaitsAtHomeUntilConfirmed) {
  TestServer::Options options;
  options.newAccount = {.hasMessage = true};
  Register(options);
  const auto home = Post<Orvessa::HomeMpo>("LoadHome", {{"generate_id", m_GenerateId}});
  ASSERT_TRUE(home && home->messageDto);
  EXPECT_FALSE(home->messageDto->title.value_or("").empty());
  EXPECT_FALSE(home->messageDto->description.value_or("").empty());

  // Confirming takes both the message's id and the account's credential. The LoadHome after it
  // must then come back without a message.
  Post<Orvessa::MessagePackObjectBase>(
      "ReceiveMessage",
      {{"id", std::to_string(home->messageDto->id)}, {"generate_id", m_GenerateId}});
  const auto again = Post<Orvessa::HomeMpo>("LoadHome", {{"generate_id", m_GenerateId}});
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->messageDto);

  // The second Register replaces the server, the client and m_GenerateId together, so the last
  // request asks a new server with default options about a new account.
  TestServer::Options usual;
  Register(usual);
  const auto plain = Post<Orvessa::HomeMpo>("LoadHome", {{"generate_id", m_GenerateId}});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->messageDto) << "only the option sends one";
}

}  // namespace
}  // namespace testserver
