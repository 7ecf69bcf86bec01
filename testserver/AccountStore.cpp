/*
 * Keeps accounts and their transfer passwords in SQLite. A credential finds its account through
 * FindByColumn and a transfer ID finds its row through ReadTransfer; the writes that follow mostly
 * go by account_id. RegisterTransfer sets a password, TakeOver spends it and moves its hash to
 * used_passwords, and ChangePassword sets the next one and keeps the old hash in
 * replaced_passwords. Those two side tables let a repeated request succeed without a second move
 * or change. Time comes from m_NowSeconds, so locks and retry windows follow the clock SetClock
 * installs.
 */
#include "testserver/AccountStore.h"

#include "testserver/Credentials.h"

namespace testserver {
namespace {

// IF NOT EXISTS lets the constructor run this on an existing database, but a column changed here
// does not alter a table that is already there. The password columns are NOT NULL, so a spent
// password is stored as empty blobs.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  account_id  INTEGER PRIMARY KEY,
  generate_id TEXT NOT NULL UNIQUE,
  public_id   TEXT NOT NULL UNIQUE,
  name        TEXT NOT NULL,
  language    TEXT NOT NULL,
  app_ver     TEXT NOT NULL,
  model       TEXT NOT NULL,
  level_tester INTEGER NOT NULL,
  record      BLOB NOT NULL,
  created_at  INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS moved_credentials (
  generate_id TEXT PRIMARY KEY,
  account_id  INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  moved_at    INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS transfers (
  account_id      INTEGER PRIMARY KEY REFERENCES accounts(account_id) ON DELETE CASCADE,
  takeover_id     TEXT NOT NULL UNIQUE,
  salt            BLOB NOT NULL,
  hash            BLOB NOT NULL,
  failed_attempts INTEGER NOT NULL DEFAULT 0,
  locked_until    INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS replaced_passwords (
  account_id INTEGER PRIMARY KEY REFERENCES transfers(account_id) ON DELETE CASCADE,
  salt       BLOB NOT NULL,
  hash       BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS used_passwords (
  account_id INTEGER PRIMARY KEY REFERENCES transfers(account_id) ON DELETE CASCADE,
  salt       BLOB NOT NULL,
  hash       BLOB NOT NULL,
  used_at    INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS install_referrers (
  id                     INTEGER PRIMARY KEY,
  account_id             INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  referrer               TEXT NOT NULL,
  click_datetime         TEXT NOT NULL,
  install_begin_datetime TEXT NOT NULL,
  received_at            INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS general_settings (
  key   TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

// ReadAccount reads by position, so the column order here and its indexes must change together.
// The trailing space lets FindByColumn append its WHERE clause.
constexpr const char* kAccountColumns =
    "SELECT account_id, generate_id, public_id, record FROM accounts ";

Account ReadAccount(const Statement& row) {
  return Account{row.Int(0), row.Text(1), row.Text(2), row.Text(3)};
}

}  // namespace

AccountStore::AccountStore(Database& db) : m_Db(db), m_NowSeconds(SystemSeconds) {
  m_Db.Execute(kSchema);
}

// Inserts the row with an empty record first, because makeRecord is given the account with its
// accountId, which SQLite assigns only on insert. SaveRecord then fills the record in within the
// same transaction.
Account AccountStore::Register(const NewAccount& details,
                               const std::function<std::string(const Account&)>& makeRecord) {
  Database::Transaction transaction(m_Db);
  Account account;
  account.generateId = NewGenerateId();
  account.publicId = NewPublicId();
  m_Db.Prepare(
          "INSERT INTO accounts (generate_id, public_id, name, language, app_ver, model, "
          "level_tester, "
          "record, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, x'', ?)")
      .Bind(1, account.generateId)
      .Bind(2, account.publicId)
      .Bind(3, details.name)
      .Bind(4, details.language)
      .Bind(5, details.appVer)
      .Bind(6, details.model)
      .Bind(7, std::int64_t{details.isLevelTester})
      .Bind(8, m_NowSeconds())
      .Run();
  account.accountId = m_Db.LastInsertId();
  account.record = makeRecord(account);
  SaveRecord(account.accountId, account.record);
  transaction.Commit();
  return account;
}

// The sql text must be a WHERE clause with a single placeholder, which key fills. Callers filter
// on account_id or generate_id, both unique, so the first row is the only one.
std::optional<Account> AccountStore::FindByColumn(const char* sql, const SqlValue& key) {
  Statement statement = m_Db.Prepare(std::string(kAccountColumns) + sql);
  statement.Bind(1, key);
  if (!statement.Step()) return std::nullopt;
  return ReadAccount(statement);
}

std::optional<Account> AccountStore::Find(const std::string& generateId) {
  return FindByColumn("WHERE generate_id = ?", generateId);
}

// The accounts table is asked first, so a current credential is Active whatever moved_credentials
// holds. After a take-over changes A to B, B is Active and A is Moved; a text found in neither
// table is Unknown.
LoginState AccountStore::StateOf(const std::string& generateId) {
  if (Find(generateId)) return LoginState::Active;
  Statement moved = m_Db.Prepare("SELECT 1 FROM moved_credentials WHERE generate_id = ?");
  moved.Bind(1, generateId);
  return moved.Step() ? LoginState::Moved : LoginState::Unknown;
}

// Updates no row, and reports nothing, when accountId is unknown.
void AccountStore::SaveRecord(std::int64_t accountId, const std::string& record) {
  m_Db.Prepare("UPDATE accounts SET record = ? WHERE account_id = ?")
      .BindBlob(1, record)
      .Bind(2, accountId)
      .Run();
}

// Looks only at the current credential, so an old one moved away by a take-over deletes nothing
// and gives false.
bool AccountStore::Delete(const std::string& generateId) {
  m_Db.Prepare("DELETE FROM accounts WHERE generate_id = ?").Bind(1, generateId).Run();
  return m_Db.Changes() > 0;
}

// An account has one transfer row, so a second call overwrites ID, salt and hash in place and
// clears the failure count and any lock. If the spent password stayed in used_passwords,
// ChangePassword would still accept it as the old one under the new ID.
std::string AccountStore::RegisterTransfer(std::int64_t accountId, const std::string& password) {
  const PasswordHash stored = HashPassword(password);
  const std::string takeoverId = NewTakeoverId();
  m_Db.Prepare(
          "INSERT INTO transfers (account_id, takeover_id, salt, hash) VALUES (?, ?, ?, ?) "
          "ON CONFLICT(account_id) DO UPDATE SET takeover_id = excluded.takeover_id, salt = "
          "excluded.salt, "
          "hash = excluded.hash, failed_attempts = 0, locked_until = 0")
      .Bind(1, accountId)
      .Bind(2, takeoverId)
      .BindBlob(3, stored.salt)
      .BindBlob(4, stored.hash)
      .Run();
  m_Db.Prepare("DELETE FROM replaced_passwords WHERE account_id = ?").Bind(1, accountId).Run();
  m_Db.Prepare("DELETE FROM used_passwords WHERE account_id = ?").Bind(1, accountId).Run();
  return takeoverId;
}

namespace {

struct TransferRow {
  std::int64_t accountId = 0;
  PasswordHash stored;
  std::int64_t failedAttempts = 0;
  std::int64_t lockedUntil = 0;
};

std::optional<TransferRow> ReadTransfer(Database& db, const std::string& takeoverId) {
  Statement statement = db.Prepare(
      "SELECT account_id, salt, hash, failed_attempts, locked_until FROM transfers WHERE "
      "takeover_id = ?");
  statement.Bind(1, takeoverId);
  if (!statement.Step()) return std::nullopt;
  return TransferRow{
      statement.Int(0), {statement.Text(1), statement.Text(2)}, statement.Int(3), statement.Int(4)};
}

}  // namespace

// Takes the count including the attempt just made. With the limit of 5, a stored count of 4
// arrives here as 5: the row gets failed_attempts 0 and locked_until now + 1800, so counting
// starts afresh after the lock. Below the limit the count is stored and locked_until is 0.
bool AccountStore::CountFailure(std::int64_t accountId, std::int64_t failures) {
  const bool isLocked = failures >= kMaxFailedAttempts;
  m_Db.Prepare("UPDATE transfers SET failed_attempts = ?, locked_until = ? WHERE account_id = ?")
      .Bind(1, isLocked ? std::int64_t{0} : failures)
      .Bind(2, isLocked ? m_NowSeconds() + kLockSeconds : std::int64_t{0})
      .Bind(3, accountId)
      .Run();
  return isLocked;
}

TransferOutcome AccountStore::TakeOver(
    const std::string& takeoverId, const std::string& password,
    const std::function<std::string(const Account&)>& rewriteRecord) {
  Database::Transaction transaction(m_Db);
  const std::optional<TransferRow> row = ReadTransfer(m_Db, takeoverId);
  if (!row) return {TransferRefusal::UnknownId, {}, {}};
  // The lock is checked before the password, so even the right one is refused until it ends. At
  // the very second of locked_until an attempt is allowed again.
  if (row->lockedUntil > m_NowSeconds()) return {TransferRefusal::Locked, {}, {}};
  if (!VerifyPassword(password, row->stored)) {
    // A spent password no longer matches the transfer row, so a retry is recognised here, before
    // it can count as a failure. It returns the account as it stands, with the credential already
    // issued, and writes nothing.
    if (IsRepeatedTakeOver(row->accountId, password)) {
      std::optional<Account> moved = FindByColumn("WHERE account_id = ?", row->accountId);
      if (moved) return {TransferRefusal::None, takeoverId, *moved};
    }
    const bool isLocked = CountFailure(row->accountId, row->failedAttempts + 1);
    // A refusal still commits, because the failure count just written has to outlast it.
    transaction.Commit();
    return {isLocked ? TransferRefusal::Locked : TransferRefusal::WrongPassword, {}, {}};
  }
  std::optional<Account> account = FindByColumn("WHERE account_id = ?", row->accountId);
  if (!account) return {TransferRefusal::UnknownId, {}, {}};
  m_Db.Prepare(
          "INSERT OR REPLACE INTO moved_credentials (generate_id, account_id, moved_at) VALUES (?, "
          "?, ?)")
      .Bind(1, account->generateId)
      .Bind(2, account->accountId)
      .Bind(3, m_NowSeconds())
      .Run();
  account->generateId = NewGenerateId();
  m_Db.Prepare("UPDATE accounts SET generate_id = ? WHERE account_id = ?")
      .Bind(1, account->generateId)
      .Bind(2, account->accountId)
      .Run();
  // The password is used up: the account moves again only after its owner sets a new one. For a
  // short while it still answers a retry of this take-over with the same credential.
  m_Db.Prepare(
          "INSERT OR REPLACE INTO used_passwords (account_id, salt, hash, used_at) VALUES (?, ?, "
          "?, ?)")
      .Bind(1, account->accountId)
      .BindBlob(2, row->stored.salt)
      .BindBlob(3, row->stored.hash)
      .Bind(4, m_NowSeconds())
      .Run();
  // Empty blobs make VerifyPassword fail for every password, while the row and its takeover_id
  // stay, so a retry or ChangePassword can still find the account by the same ID.
  m_Db.Prepare(
          "UPDATE transfers SET salt = x'', hash = x'', failed_attempts = 0, locked_until = 0 "
          "WHERE account_id = ?")
      .Bind(1, account->accountId)
      .Run();
  m_Db.Prepare("DELETE FROM replaced_passwords WHERE account_id = ?")
      .Bind(1, account->accountId)
      .Run();
  // Called once the new credential is in place, so rewriteRecord sees the new generateId together
  // with the old record.
  account->record = rewriteRecord(*account);
  SaveRecord(account->accountId, account->record);
  transaction.Commit();
  return {TransferRefusal::None, takeoverId, *account};
}

// Tries the old password against the current hash, then the one spent by the last take-over, then,
// only for a retry, the one replaced by the last change. The first two set the new password; the
// third writes nothing. Example: a change from P1 to P2 loses its reply; the retry finds P1
// replaced and P2 current, and succeeds.
TransferOutcome AccountStore::ChangePassword(const std::string& takeoverId,
                                             const std::string& oldPassword,
                                             const std::string& newPassword, bool isRetry) {
  Database::Transaction transaction(m_Db);
  const std::optional<TransferRow> row = ReadTransfer(m_Db, takeoverId);
  if (!row) return {TransferRefusal::UnknownId, {}, {}};
  if (row->lockedUntil > m_NowSeconds()) return {TransferRefusal::Locked, {}, {}};
  // After a take-over the moved device still holds the transfer ID and offers only the password
  // change, so the used-up password serves once more, for that alone: to set the new password
  // the account needs before it can move again. It never takes the account over again.
  const bool isCurrent = VerifyPassword(oldPassword, row->stored);
  // The age in usedAt is not checked here, unlike in IsRepeatedTakeOver, so the spent password
  // serves as the old one until its row is deleted.
  const std::optional<UsedPassword> used =
      isCurrent ? std::nullopt : UsedPasswordOf(row->accountId);
  const bool isUsedUp = used && VerifyPassword(oldPassword, used->hash);
  if (isCurrent || isUsedUp) {
    // The hash that was accepted becomes the replaced one, so that IsRepeatedChange can recognise
    // a retry. After a take-over it must come from used, because the transfer row then holds empty
    // blobs.
    const PasswordHash replaced = isCurrent ? row->stored : used->hash;
    const PasswordHash stored = HashPassword(newPassword);
    m_Db.Prepare(
            "INSERT OR REPLACE INTO replaced_passwords (account_id, salt, hash) VALUES (?, ?, ?)")
        .Bind(1, row->accountId)
        .BindBlob(2, replaced.salt)
        .BindBlob(3, replaced.hash)
        .Run();
    m_Db.Prepare(
            "UPDATE transfers SET salt = ?, hash = ?, failed_attempts = 0 WHERE account_id = ?")
        .BindBlob(1, stored.salt)
        .BindBlob(2, stored.hash)
        .Bind(3, row->accountId)
        .Run();
    m_Db.Prepare("DELETE FROM used_passwords WHERE account_id = ?").Bind(1, row->accountId).Run();
  } else if (!(isRetry &&
               IsRepeatedChange(row->accountId, oldPassword, newPassword, row->stored))) {
    const bool isLocked = CountFailure(row->accountId, row->failedAttempts + 1);
    transaction.Commit();
    return {isLocked ? TransferRefusal::Locked : TransferRefusal::WrongPassword, {}, {}};
  }
  std::optional<Account> account = FindByColumn("WHERE account_id = ?", row->accountId);
  transaction.Commit();
  return {TransferRefusal::None, takeoverId, account.value_or(Account{})};
}

std::optional<AccountStore::UsedPassword> AccountStore::UsedPasswordOf(std::int64_t accountId) {
  Statement used =
      m_Db.Prepare("SELECT salt, hash, used_at FROM used_passwords WHERE account_id = ?");
  used.Bind(1, accountId);
  if (!used.Step()) return std::nullopt;
  return UsedPassword{{used.Text(0), used.Text(1)}, used.Int(2)};
}

// The window closes at exactly usedAt + 600: with a password used at 1000, a retry at 1599 passes
// and one at 1600 does not. The time is tested first, so no key is derived once the window is
// over.
bool AccountStore::IsRepeatedTakeOver(std::int64_t accountId, const std::string& password) {
  const std::optional<UsedPassword> used = UsedPasswordOf(accountId);
  return used && used->usedAt + kTakeOverRetrySeconds > m_NowSeconds() &&
         VerifyPassword(password, used->hash);
}

// Both passwords must match. Checking the old one alone would report success for a new password
// that was never stored.
bool AccountStore::IsRepeatedChange(std::int64_t accountId, const std::string& oldPassword,
                                    const std::string& newPassword, const PasswordHash& current) {
  Statement replaced =
      m_Db.Prepare("SELECT salt, hash FROM replaced_passwords WHERE account_id = ?");
  replaced.Bind(1, accountId);
  if (!replaced.Step()) return false;
  return VerifyPassword(oldPassword, PasswordHash{replaced.Text(0), replaced.Text(1)}) &&
         VerifyPassword(newPassword, current);
}

// Adds a row on each call, without looking for an equal one.
void AccountStore::AddInstallReferrer(std::int64_t accountId, const InstallReferrer& referrer) {
  m_Db.Prepare(
          "INSERT INTO install_referrers (account_id, referrer, click_datetime, "
          "install_begin_datetime, received_at) "
          "VALUES (?, ?, ?, ?, ?)")
      .Bind(1, accountId)
      .Bind(2, referrer.referrer)
      .Bind(3, referrer.clickDatetime)
      .Bind(4, referrer.installBeginDatetime)
      .Bind(5, m_NowSeconds())
      .Run();
}

std::vector<InstallReferrer> AccountStore::InstallReferrersOf(std::int64_t accountId) {
  Statement rows = m_Db.Prepare(
      "SELECT referrer, click_datetime, install_begin_datetime FROM install_referrers WHERE "
      "account_id = ? ORDER BY id");
  rows.Bind(1, accountId);
  std::vector<InstallReferrer> found;
  while (rows.Step()) found.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
  return found;
}

std::optional<std::string> AccountStore::GeneralSetting(const std::string& key) {
  Statement statement = m_Db.Prepare("SELECT value FROM general_settings WHERE key = ?");
  statement.Bind(1, key);
  if (!statement.Step()) return std::nullopt;
  return statement.Text(0);
}

void AccountStore::SetGeneralSetting(const std::string& key, const std::string& value) {
  m_Db.Prepare("INSERT OR REPLACE INTO general_settings (key, value) VALUES (?, ?)")
      .Bind(1, key)
      .Bind(2, value)
      .Run();
}

// Still gives the ID after a take-over, which clears the password but keeps the row.
std::optional<std::string> AccountStore::TakeoverIdOf(std::int64_t accountId) {
  Statement statement = m_Db.Prepare("SELECT takeover_id FROM transfers WHERE account_id = ?");
  statement.Bind(1, accountId);
  if (!statement.Step()) return std::nullopt;
  return statement.Text(0);
}

}  // namespace testserver
