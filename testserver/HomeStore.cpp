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
)sql";

}  // namespace

HomeStore::HomeStore(Database& db) : m_Db(db), m_NowSeconds(SystemSeconds) { m_Db.Execute(kSchema); }

bool HomeStore::TakeAdReward(std::int64_t accountId, int perDay) {
  if (perDay <= 0) return false;
  const std::int64_t day = (m_NowSeconds() + kDayOffsetSeconds) / (24 * 60 * 60);
  m_Db.Prepare(
          "INSERT INTO ad_rewards (account_id, day, granted) VALUES (?, ?, 1) "
          "ON CONFLICT(account_id, day) DO UPDATE SET granted = granted + 1 WHERE granted < ?")
      .Bind(1, accountId)
      .Bind(2, day)
      .Bind(3, std::int64_t{perDay})
      .Run();
  return m_Db.Changes() > 0;
}

}  // namespace testserver
