#pragma once
// The local game server's account state in SQLite: accounts, credentials moved away by a
// take-over, transfer IDs with their password hashes (and the one a change replaced, for its
// retry), each account's install-referrer history, and the server's general settings.
//
// The account's own state (level, coins, items ...) is kept as the encoded account record, so
// the store needs no column per field; the columns hold only what is looked up or must stay
// secret. Not thread-safe: the server serialises calls.

#include "testserver/Credentials.h"
#include "testserver/Database.h"
#include "testserver/ServerClock.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct Account {
  std::int64_t accountId = 0;
  std::string generateId;
  std::string publicId;
  std::string record;  // the encoded account record
};

struct NewAccount {
  std::string name;
  std::string language;
  std::string appVer;
  std::string model;
  bool isLevelTester = false;
};

// Where an install came from, as the client reports it once after registration.
struct InstallReferrer {
  std::string referrer;
  std::string clickDatetime;  // the client's date-time texts, as sent
  std::string installBeginDatetime;
  bool operator==(const InstallReferrer&) const = default;
};

enum class LoginState { Active, Moved, Unknown };

enum class TransferRefusal { None, UnknownId, WrongPassword, Locked };

struct TransferOutcome {
  TransferRefusal refusal = TransferRefusal::None;
  std::string takeoverId;
  Account account;  // the account under its new credential (take-over) or as it is
};

class AccountStore {
public:
  static constexpr int kMaxFailedAttempts = 5;
  static constexpr std::int64_t kLockSeconds = 30 * 60;
  // How long a take-over whose reply was lost can be retried with its used-up password.
  static constexpr std::int64_t kTakeOverRetrySeconds = 10 * 60;

  explicit AccountStore(Database& db);  // creates its tables when they are missing

  Account Register(const NewAccount& details,
                   const std::function<std::string(const Account&)>& makeRecord);
  std::optional<Account> Find(const std::string& generateId);
  LoginState StateOf(const std::string& generateId);
  void SaveRecord(std::int64_t accountId, const std::string& record);
  bool Delete(const std::string& generateId);

  // Issues a fresh transfer ID for the account (an earlier one stops working).
  std::string RegisterTransfer(std::int64_t accountId, const std::string& password);
  // Moves the account to the caller: a new credential is issued and the old one answers
  // logins as moved from now on. The password is used up: the account moves again only after
  // RegisterTransfer. Within kTakeOverRetrySeconds a retry with the used password (its reply may
  // have been lost) answers the same credential again, without moving the account once more.
  // Failed passwords count towards a lock of the transfer ID.
  TransferOutcome TakeOver(const std::string& takeoverId, const std::string& password,
                           const std::function<std::string(const Account&)>& rewriteRecord);
  // The used-up password of the last take-over is accepted as the old one (the moved device
  // sets its new password so). `isRetry`: the first attempt may have changed the password already
  // while its reply was lost; a retry succeeds again when its old password is the one that change
  // replaced and its new one is the current one. Any other wrong old password counts towards the
  // lock.
  TransferOutcome ChangePassword(const std::string& takeoverId, const std::string& oldPassword,
                                 const std::string& newPassword, bool isRetry);

  void AddInstallReferrer(std::int64_t accountId, const InstallReferrer& referrer);
  std::vector<InstallReferrer> InstallReferrersOf(std::int64_t accountId);  // oldest first

  std::optional<std::string> GeneralSetting(const std::string& key);
  void SetGeneralSetting(const std::string& key, const std::string& value);

  // For tests: the current transfer ID of an account, and the moment used for locks.
  std::optional<std::string> TakeoverIdOf(std::int64_t accountId);
  void SetClock(ServerClock nowSeconds) { m_NowSeconds = std::move(nowSeconds); }

private:
  std::optional<Account> FindByColumn(const char* sql, const SqlValue& key);
  bool CountFailure(std::int64_t accountId, std::int64_t failures);
  // The password the account's last take-over used up, and when.
  struct UsedPassword {
    PasswordHash hash;
    std::int64_t usedAt = 0;
  };
  std::optional<UsedPassword> UsedPasswordOf(std::int64_t accountId);
  bool IsRepeatedTakeOver(std::int64_t accountId, const std::string& password);
  bool IsRepeatedChange(std::int64_t accountId, const std::string& oldPassword,
                        const std::string& newPassword, const PasswordHash& current);

  Database& m_Db;
  ServerClock m_NowSeconds;
};

}  // namespace testserver
