/*
 * Keeps two counters per account in the database, reward ads granted per day and login bonus days
 * received in total, each raised by one upsert that also creates a missing row.
 */
#include "testserver/HomeStore.h"

namespace testserver {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS ad_rewards (
  account_id INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  day        INTEGER NOT NULL,
  granted    INTEGER NOT NULL,
  PRIMARY KEY (account_id, day)
);
CREATE TABLE IF NOT EXISTS login_bonus (
  account_id    INTEGER PRIMARY KEY REFERENCES accounts(account_id) ON DELETE CASCADE,
  days_received INTEGER NOT NULL
);
)sql";

}  // namespace

HomeStore::HomeStore(Database& db) : m_Db(db), m_NowSeconds(SystemSeconds) {
  m_Db.Execute(kSchema);
}

bool HomeStore::TakeAdReward(std::int64_t accountId, int perDay) {
  // The insert below does not test the limit, so without this a limit of 0 would still grant the
  // day's first ad.
  if (perDay <= 0) return false;
  const std::int64_t day = (m_NowSeconds() + kDayOffsetSeconds) / (24 * 60 * 60);
  // With perDay 5, five calls bring granted to 5; the sixth fails the WHERE and changes no row,
  // hence false.
  m_Db.Prepare(
          "INSERT INTO ad_rewards (account_id, day, granted) VALUES (?, ?, 1) "
          "ON CONFLICT(account_id, day) DO UPDATE SET granted = granted + 1 WHERE granted < ?")
      .Bind(1, accountId)
      .Bind(2, day)
      .Bind(3, std::int64_t{perDay})
      .Run();
  return m_Db.Changes() > 0;
}

int HomeStore::LoginBonusDaysReceived(std::int64_t accountId) {
  Statement query = m_Db.Prepare("SELECT days_received FROM login_bonus WHERE account_id = ?");
  query.Bind(1, accountId);
  return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

// Does not check the day itself: the caller must call it once per bonus received.
void HomeStore::CountLoginBonusDay(std::int64_t accountId) {
  m_Db.Prepare(
          "INSERT INTO login_bonus (account_id, days_received) VALUES (?, 1) "
          "ON CONFLICT(account_id) DO UPDATE SET days_received = days_received + 1")
      .Bind(1, accountId)
      .Run();
}

}  // namespace testserver
