#pragma once
// The local game server's home state in SQLite: the reward-ad grants of each account per day
// and how many login-bonus days each account has received.
// Not thread-safe: the server serialises calls.

#include "testserver/Database.h"
#include "testserver/ServerClock.h"

#include <cstdint>
#include <functional>

namespace testserver {

class HomeStore {
public:
  // The server's day begins at midnight Japan time (UTC+9), as the game's daily resets do.
  static constexpr std::int64_t kDayOffsetSeconds = 9 * 60 * 60;

  explicit HomeStore(Database& db);  // creates its tables when they are missing

  // Counts one reward-ad grant for the account today; false, counting nothing, when `perDay`
  // grants have been made today already.
  bool TakeAdReward(std::int64_t accountId, int perDay);

  // Login-bonus days the account has received so far; today's row is this count modulo the
  // bonus table's length.
  int LoginBonusDaysReceived(std::int64_t accountId);
  void CountLoginBonusDay(std::int64_t accountId);

  void SetClock(ServerClock nowSeconds) { m_NowSeconds = std::move(nowSeconds); }

private:
  Database& m_Db;
  ServerClock m_NowSeconds;
};

}  // namespace testserver
