// The install-referrer history the server receives is kept per account, in the order it came,
// and goes with the account.

#include "testserver/AccountEndpoints.h"
#include "testserver/ServerState.h"

#include <gtest/gtest.h>

namespace testserver {
namespace {

// Calls the endpoint's handler directly instead of going over HTTP, so a refusal reaches the test
// as a C++ exception. gtest builds a new fixture object for each test, so accounts and history
// start fresh in both.
class InstallReferrerHistory : public ::testing::Test {
protected:
  // Two calls register the same name and device, so the ids in the returned accounts must tell the
  // players apart.
  Account NewPlayer() {
    return RegisterAccount(state.accounts, {"USER100001", "Japanese", "1.0.0", "Pixel 8", false});
  }
  // The request names the account by generateId, while the tests read the history back by
  // accountId. A test therefore also covers the step from one id to the other.
  void Report(const Account& account, const InstallReferrer& referrer) {
    const ReceivedRequest request{"InsertInstallReferrerHistory",
                                  {},
                                  {},
                                  {},
                                  {{"generate_id", account.generateId},
                                   {"referrer", referrer.referrer},
                                   {"click_datetime", referrer.clickDatetime},
                                   {"install_begin_datetime", referrer.installBeginDatetime}}};
    InsertInstallReferrerHistory(state, Call(request));
  }

  ServerState state{":memory:"};
};

TEST_F(InstallReferrerHistory, IsKeptPerAccountInTheOrderItCame) {
  const Account first = NewPlayer();
  const Account second = NewPlayer();
  const InstallReferrer store{"utm_source=store&utm_medium=organic", "2026/01/02 3:04:05",
                              "2026/01/02 3:04:09"};
  // The quote and the SQL text must come back unchanged as plain data, with the accounts table
  // still usable afterwards.
  const InstallReferrer again{"utm_source=friend'); DROP TABLE accounts;--", "2026/01/03 0:00:00",
                              "2026/01/03 0:00:01"};
  const InstallReferrer other{"utm_source=ad", "2026/02/01 12:00:00", "2026/02/01 12:00:30"};
  Report(first, store);
  // Sent between the first player's two reports, so a list that is not split by account would show
  // it in the middle.
  Report(second, other);
  Report(first, again);

  EXPECT_EQ(state.accounts.InstallReferrersOf(first.accountId),
            (std::vector<InstallReferrer>{store, again}));
  EXPECT_EQ(state.accounts.InstallReferrersOf(second.accountId),
            (std::vector<InstallReferrer>{other}));
}

TEST_F(InstallReferrerHistory, GoesWithTheAccountAndIsRefusedForAnUnknownOne) {
  const Account player = NewPlayer();
  Report(player, {"utm_source=x", "2026/01/02 3:04:05", "2026/01/02 3:04:09"});
  // `player` is a local copy, so its ids can still be used for the lookup and the refused report
  // below.
  ASSERT_TRUE(state.accounts.Delete(player.generateId));
  EXPECT_TRUE(state.accounts.InstallReferrersOf(player.accountId).empty());
  EXPECT_THROW(Report(player, {"utm_source=x", "2026/01/02 3:04:05", "2026/01/02 3:04:09"}),
               HttpRefusal);
}

}  // namespace
}  // namespace testserver
