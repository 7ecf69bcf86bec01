// What the local game server keeps of news, messages and presents, and what it refuses: a
// message or present of another account, an unknown one, a present received twice.

#include "records/present/PresentDto.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/HomeEndpoints.h"
#include "testserver/RecordText.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

#include <string>

namespace testserver {
namespace {

using Orvessa::PresentType;

// Calls the endpoint handlers directly, with no socket, on one in-memory ServerState that holds
// two accounts. A test puts presents or messages into the inbox, sends form fields through Status,
// which turns a refusal into its HTTP status, and then reads the same state to see what changed.
// The second account serves to show that one player cannot act on what belongs to the other.
class InboxTest : public ::testing::Test {
protected:
  InboxTest() {
    mine = RegisterAccount(state.accounts, {"USER1", "Japanese", "1.0.0", "Pixel 8", false});
    theirs = RegisterAccount(state.accounts, {"USER2", "Japanese", "1.0.0", "Pixel 8", false});
  }

  // The HTTP status a handler answers the fields with (200 when it does not refuse).
  template <class Handler>
  int Status(Handler handler, std::vector<std::pair<std::string, std::string>> fields) {
    ReceivedRequest request;
    request.fields = std::move(fields);
    try {
      // The reply is dropped, as only the refusal matters here; an exception of another type
      // passes through and fails the test.
      handler(state, Call(request));
      return 200;
    } catch (const HttpRefusal& refusal) {
      return refusal.status;
    }
  }
  int ReceivePresent(const Account& account, std::int32_t id) {
    return Status(UpdateGetPresent,
                  {{"generate_id", account.generateId}, {"id", std::to_string(id)}});
  }
  int ReceiveMessageOf(const Account& account, std::int32_t id) {
    return Status(ReceiveMessage,
                  {{"id", std::to_string(id)}, {"generate_id", account.generateId}});
  }
  Orvessa::UserDto User(const Account& account) {
    // Decodes the stored record anew at each call, so a copy taken earlier keeps the old values
    // for comparison. The account must exist, as the lookup is not checked.
    return *Decode<Orvessa::UserDto>(state.accounts.Find(account.generateId)->record);
  }

  ServerState state{":memory:"};
  Account mine;
  Account theirs;
};

TEST_F(InboxTest, ANewAccountFindsTheWelcomePresentsAndEveryPlayerTheNews) {
  const wire::DateTime now = wire::DateTime::UtcNow();
  const auto presents = state.inbox.Presents(mine.accountId, now);
  // Compared with the store's own list, so the test still holds when the number of welcome
  // presents changes.
  ASSERT_EQ(presents->size(), InboxStore::WelcomePresents().size());
  EXPECT_EQ((*presents)[0]->present_type, static_cast<std::int32_t>(PresentType::Ticket));
  for (const auto& present : *presents) EXPECT_EQ(present->get_flag, 0);
  // Looking again gives nothing more.
  EXPECT_EQ(state.inbox.Presents(mine.accountId, now)->size(), presents->size());
  EXPECT_FALSE(state.inbox.News()->empty());
}

TEST_F(InboxTest, APresentIsGrantedOnceAndOnlyToItsAccount) {
  const wire::DateTime now = wire::DateTime::UtcNow();
  const std::int32_t coins =
      state.inbox.AddPresent(mine.accountId, {0, 50, "coins"}, now);  // PresentType::Coin
  const std::int32_t daub = state.inbox.AddPresent(
      mine.accountId, {static_cast<std::int32_t>(PresentType::Daub), 24, "daub"}, now);
  // Taken after the presents were added but before one is received, so the differences below come
  // from receiving alone.
  const Orvessa::UserDto before = User(mine);
  const Orvessa::UserDto theirsBefore = User(theirs);

  // Another account's present gets the same 404 as an id that does not exist.
  EXPECT_EQ(ReceivePresent(theirs, coins), 404) << "not their present";
  EXPECT_EQ(ReceivePresent(mine, 9999), 404);
  EXPECT_EQ(User(theirs).coin, theirsBefore.coin);
  EXPECT_EQ(ReceivePresent(mine, coins), 200);
  EXPECT_EQ(ReceivePresent(mine, coins), 200) << "a repeat is answered and grants nothing";
  // Two accepted calls raise the balance by 50, not 100.
  EXPECT_EQ(User(mine).coin, before.coin + 50);

  EXPECT_EQ(ReceivePresent(mine, daub), 200);
  // The present's 24 counts hours. The handler is not given `now`, so the end is checked as a
  // lower bound with five seconds of slack.
  EXPECT_GE(User(mine).daub_end_datetime, now.AddHours(24).AddSeconds(-5));
  // A received present stays in the store with its flag set, which is how a repeat can be told
  // from an unknown id.
  const auto received = state.inbox.FindPresent(mine.accountId, coins);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->get_flag, 1);
}

TEST_F(InboxTest, AMessageIsConfirmedOnlyByItsAccount) {
  const std::int32_t id = state.inbox.AddMessage(mine.accountId, "title", "text");
  EXPECT_EQ(state.inbox.PendingMessage(theirs.accountId), nullptr);
  ASSERT_NE(state.inbox.PendingMessage(mine.accountId), nullptr);
  EXPECT_EQ(ReceiveMessageOf(theirs, id), 404);
  // No message was added under the next id, so it is unknown.
  EXPECT_EQ(ReceiveMessageOf(mine, id + 1), 404);
  EXPECT_EQ(ReceiveMessageOf(mine, id), 200);
  EXPECT_EQ(state.inbox.PendingMessage(mine.accountId), nullptr);
  // The message is no longer pending but still known, so the answer is 200 and not 404.
  EXPECT_EQ(ReceiveMessageOf(mine, id), 200) << "a repeated confirmation whose reply was lost";
}

}  // namespace
}  // namespace testserver
