// The server's secrets and account state: random identifiers, salted hashes, the transfer
// lock, the password change retry, and what the database file holds.

#include "testserver/AccountStore.h"
#include "testserver/Credentials.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>

namespace testserver {
namespace {

// Exercises the credential functions on their own, then an AccountStore over a database. The
// fixture's tests follow one path: register an account, put a transfer with a password on it, then
// use the returned takeover id to move the account or change that password, reading the result
// from the refusal code. Time in them stands still unless a test moves the shared clock. The last
// test uses a database file instead, closes the store and reads the table through SQLite directly.
TEST(Credentials, IdentifiersAreRandomAndOfTheirAlphabet) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string generateId = NewGenerateId();
    const std::string takeoverId = NewTakeoverId();
    const std::string publicId = NewPublicId();
    ASSERT_EQ(generateId.size(), 32u);
    ASSERT_EQ(generateId.find_first_not_of("0123456789abcdef"), std::string::npos);
    ASSERT_EQ(takeoverId.size(), 12u);
    // These four characters are easily mistaken for one another when an id is copied by hand.
    ASSERT_EQ(takeoverId.find_first_of("01OI"), std::string::npos) << takeoverId;
    ASSERT_EQ(publicId.size(), 10u);
    ASSERT_NE(publicId[0], '0');
    seen.insert(generateId);
  }
  // A set drops duplicates, so 200 entries mean that no two of the 200 identifiers were equal.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(Credentials, HashesAreSaltedAndVerified) {
  const PasswordHash a = HashPassword("correct horse");
  const PasswordHash b = HashPassword("correct horse");
  EXPECT_NE(a.salt, b.salt);
  // The same password under two salts must give two hashes, so equal passwords cannot be spotted
  // by comparing rows.
  EXPECT_NE(a.hash, b.hash);
  EXPECT_TRUE(VerifyPassword("correct horse", a));
  EXPECT_FALSE(VerifyPassword("correct horsf", a));
  EXPECT_FALSE(VerifyPassword("", a));
  // A default-constructed hash must match no password, rather than count as "no password needed".
  EXPECT_FALSE(VerifyPassword("correct horse", PasswordHash{}));
}

// Each test gets a fresh fixture and so an empty in-memory database. `db` must stay declared
// before `store`, which is built from it and destroyed first.
class Store : public ::testing::Test {
protected:
  Account Register(const std::string& name = "USER100001") {
    // The second argument builds the record once the account has its identifiers: for generateId
    // "ab12" it stores "record of ab12".
    return store.Register({name, "Japanese", "1.0.0", "Pixel 8", false},
                          [](const Account& a) { return "record of " + a.generateId; });
  }
  // Given to TakeOver as its record builder; it hands the existing record on unchanged.
  static std::string Keep(const Account& a) { return a.record; }

  std::int64_t now = 1'000'000;
  Database db{":memory:"};
  AccountStore store{db};
  void SetUp() override {
    // The lambda reads `now` at each call, so a test moves time by adding to it, without setting
    // the clock again.
    store.SetClock([this] { return now; });
  }
};

TEST_F(Store, TakeOverIssuesANewCredentialAndRetiresTheOld) {
  const Account account = Register();
  const std::string takeoverId = store.RegisterTransfer(account.accountId, "pass-word");
  const TransferOutcome outcome = store.TakeOver(takeoverId, "pass-word", Keep);
  ASSERT_EQ(outcome.refusal, TransferRefusal::None);
  EXPECT_NE(outcome.account.generateId, account.generateId);
  EXPECT_EQ(outcome.account.publicId, account.publicId);
  EXPECT_EQ(store.StateOf(account.generateId), LoginState::Moved);
  EXPECT_EQ(store.StateOf(outcome.account.generateId), LoginState::Active);
  EXPECT_EQ(store.StateOf("never-seen"), LoginState::Unknown);
  // The made-up id has the right length but contains O and I, which issued ids leave out, so it
  // can never match a real one.
  EXPECT_EQ(store.TakeOver("NOSUCHID2345", "pass-word", Keep).refusal, TransferRefusal::UnknownId);
}

TEST_F(Store, FailedAttemptsLockTheTransferForAWhile) {
  const Account account = Register();
  const std::string takeoverId = store.RegisterTransfer(account.accountId, "pass-word");
  // Starting at 1 leaves one attempt short of the limit: with a limit of 5, four guesses report
  // WrongPassword and the fifth, below, reports Locked.
  for (int i = 1; i < AccountStore::kMaxFailedAttempts; ++i)
    EXPECT_EQ(store.TakeOver(takeoverId, "guess", Keep).refusal, TransferRefusal::WrongPassword)
        << i;
  EXPECT_EQ(store.TakeOver(takeoverId, "guess", Keep).refusal, TransferRefusal::Locked);
  // While the lock holds, even the right password is refused, and the password change obeys the
  // same lock.
  EXPECT_EQ(store.TakeOver(takeoverId, "pass-word", Keep).refusal, TransferRefusal::Locked);
  EXPECT_EQ(store.ChangePassword(takeoverId, "pass-word", "other-pass", false).refusal,
            TransferRefusal::Locked);
  // Exactly kLockSeconds later the lock is already over, so its last second is not included.
  now += AccountStore::kLockSeconds;
  EXPECT_EQ(store.TakeOver(takeoverId, "pass-word", Keep).refusal, TransferRefusal::None);
}

TEST_F(Store, PasswordChangeRetryIsAcceptedOnceApplied) {
  const Account account = Register();
  const std::string takeoverId = store.RegisterTransfer(account.accountId, "first-pass");
  EXPECT_EQ(store.ChangePassword(takeoverId, "first-pass", "second-pass", false).refusal,
            TransferRefusal::None);
  // Without the retry flag the old password is simply wrong by now; with it, the call succeeds
  // because the new password is already in force.
  EXPECT_EQ(store.ChangePassword(takeoverId, "first-pass", "second-pass", false).refusal,
            TransferRefusal::WrongPassword);
  EXPECT_EQ(store.ChangePassword(takeoverId, "first-pass", "second-pass", true).refusal,
            TransferRefusal::None);
  EXPECT_EQ(store.TakeOver(takeoverId, "first-pass", Keep).refusal, TransferRefusal::WrongPassword);
}

TEST_F(Store, RegisteringATransferAgainReplacesTheOldId) {
  const Account account = Register();
  const std::string first = store.RegisterTransfer(account.accountId, "pass-one");
  const std::string second = store.RegisterTransfer(account.accountId, "pass-two");
  EXPECT_NE(first, second);
  // The first id fails as unknown even with its own password: the account has one transfer at a
  // time.
  EXPECT_EQ(store.TakeOver(first, "pass-one", Keep).refusal, TransferRefusal::UnknownId);
  EXPECT_EQ(store.TakeoverIdOf(account.accountId), second);
}

TEST_F(Store, TextThatLooksLikeSqlIsStoredAsText) {
  const Account account = Register("x'); DROP TABLE accounts; --");
  // Had the name been pasted into the SQL text, the table could be gone; finding the account shows
  // it is still there.
  EXPECT_TRUE(store.Find(account.generateId));
  EXPECT_TRUE(store.Delete(account.generateId));
  EXPECT_FALSE(store.Find(account.generateId));
  EXPECT_FALSE(store.Delete(account.generateId));
}

TEST(StoreFile, KeepsNoPasswordInTheClear) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "orvessa-accountstore-test.db";
  // A file left by an earlier run would bring its old rows into the query below.
  std::filesystem::remove(path);
  {
    // The inner block destroys the store and then the database, so the file is closed before it is
    // opened again below.
    Database db(path.string());
    AccountStore store(db);
    const Account account = store.Register({"USER1", "English", "1.0.0", "Pixel", false},
                                           [](const Account&) { return std::string(); });
    store.RegisterTransfer(account.accountId, "plain-secret-123");
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hash, salt FROM transfers", -1, &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The hash is binary and may contain zero bytes, so it is copied by its length, and before
  // finalize invalidates the pointer.
  const std::string hash(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                         sqlite3_column_bytes(statement, 0));
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash.find("plain-secret"), std::string::npos);
  // The statement goes first, since sqlite3_close refuses to close a connection that still has
  // one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + "-wal");
  std::filesystem::remove(path.string() + "-shm");
}

}  // namespace
}  // namespace testserver
