/*
 * Keeps the shop's lasting records in four SQLite tables and derives the rest from a replaceable
 * clock and a seed. Purchases go through single insert statements, so recording one and learning
 * whether it is new need no separate lookup. Day and week changes share one routine: the clock is
 * turned into a period number, compared with the stored one, and a later number is written back.
 * The caller does the actual resetting of counters when told that a period has changed.
 */
#include "testserver/ShopStore.h"

#include <random>
#include <utility>

namespace testserver {
namespace {

// The order id alone is the key, so an order taken for one account cannot be taken again for
// another. Each execution leaves existing tables and their rows as they are.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS store_transactions (
  order_id   TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  product_id TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sale_purchases (
  account_id INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  product_id TEXT NOT NULL,
  count      INTEGER NOT NULL,
  PRIMARY KEY (account_id, product_id)
);
CREATE TABLE IF NOT EXISTS roulette_days (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(account_id) ON DELETE CASCADE,
  day        INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS bank_weeks (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(account_id) ON DELETE CASCADE,
  week       INTEGER NOT NULL
);
)sql";

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
// The first piggy-bank reset of Unix time: Monday 1970-01-05, 09:00 UTC.
constexpr std::int64_t kFirstBankReset = 4 * kSecondsPerDay + 9 * 60 * 60;

// Whole periods since `origin`, counted down for the moments before it.
std::int64_t PeriodOf(std::int64_t seconds, std::int64_t origin, std::int64_t length) {
  // Integer division rounds towards zero, so negative distances are rounded away from it by hand.
  // With a length of 86400, -1 gives -(86400 / 86400) = -1 and -86401 gives -2; plain division
  // would put -1 in period 0.
  const std::int64_t since = seconds - origin;
  return since >= 0 ? since / length : -((-since + length - 1) / length);
}

}  // namespace

ShopStore::ShopStore(Database& db, std::string receiptKey)
    : m_Db(db), m_ReceiptKey(std::move(receiptKey)), m_NowSeconds(SystemSeconds) {
  m_Db.Execute(kSchema);
}

wire::DateTime ShopStore::Now() const {
  return wire::DateTime::FromUnixTime(m_NowSeconds()).value_or(wire::DateTime::UtcNow());
}

bool ShopStore::StartPeriod(const char* readSql, const char* writeSql, std::int64_t accountId,
                            std::int64_t period) {
  // The new period is stored before the caller resets anything, so true comes once per period and
  // a caller that ignores it loses that reset. A clock set back gives a smaller number, which
  // changes nothing.
  auto read = m_Db.Prepare(readSql);
  read.Bind(1, accountId);
  const bool hasPeriod = read.Step();
  if (hasPeriod && read.Int(0) >= period) return false;
  m_Db.Prepare(writeSql).Bind(1, accountId).Bind(2, period).Run();
  return hasPeriod;  // a new account's counters are where they start anyway
}

bool ShopStore::StartRouletteDay(std::int64_t accountId) {
  return StartPeriod("SELECT day FROM roulette_days WHERE account_id = ?",
                     "INSERT OR REPLACE INTO roulette_days (account_id, day) VALUES (?, ?)",
                     accountId, PeriodOf(m_NowSeconds(), 0, kSecondsPerDay));
}

// The first reset is second 378000: that second falls in week 0, the one before it in week -1.
bool ShopStore::StartBankWeek(std::int64_t accountId) {
  return StartPeriod("SELECT week FROM bank_weeks WHERE account_id = ?",
                     "INSERT OR REPLACE INTO bank_weeks (account_id, week) VALUES (?, ?)",
                     accountId, PeriodOf(m_NowSeconds(), kFirstBankReset, kSecondsPerWeek));
}

int ShopStore::SaleCount(std::int64_t accountId, std::string_view productId) const {
  auto statement =
      m_Db.Prepare("SELECT count FROM sale_purchases WHERE account_id = ? AND product_id = ?");
  statement.Bind(1, accountId).Bind(2, std::string(productId));
  return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

void ShopStore::CountSale(std::int64_t accountId, std::string_view productId) {
  // The conflict clause relies on the table's primary key: a first purchase inserts 1, and later
  // ones raise the same row.
  m_Db.Prepare(
          "INSERT INTO sale_purchases (account_id, product_id, count) VALUES (?, ?, 1) "
          "ON CONFLICT (account_id, product_id) DO UPDATE SET count = count + 1")
      .Bind(1, accountId)
      .Bind(2, std::string(productId))
      .Run();
}

wire::List<Orvessa::PurchasedSaleItemDto> ShopStore::PurchasedSales(std::int64_t accountId) const {
  auto statement = m_Db.Prepare(
      "SELECT product_id, count FROM sale_purchases WHERE account_id = ? ORDER BY product_id");
  statement.Bind(1, accountId);
  wire::List<Orvessa::PurchasedSaleItemDto> rows{std::in_place};
  while (statement.Step()) {
    auto row = std::make_shared<Orvessa::PurchasedSaleItemDto>();
    row->product_id = statement.Text(0);
    row->count = static_cast<std::int32_t>(statement.Int(1));
    rows->push_back(row);
  }
  return rows;
}

// A fresh generator is seeded for each draw, so earlier draws have no influence. The account is
// not part of the seed: equal spin values on one day draw alike for every account.
std::int32_t ShopStore::Draw(std::int32_t bound, std::uint64_t spin) {
  if (bound <= 0) return 0;
  const auto day = static_cast<std::uint64_t>(m_NowSeconds() / kSecondsPerDay);
  std::seed_seq seed{m_Seed, day, spin};
  std::mt19937 draws(seed);
  return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(draws);
}

bool ShopStore::TakeTransaction(std::string_view orderId, std::int64_t accountId,
                                std::string_view productId) {
  m_Db.Prepare(
          "INSERT OR IGNORE INTO store_transactions (order_id, account_id, product_id) VALUES (?, "
          "?, ?)")
      .Bind(1, std::string(orderId))
      .Bind(2, accountId)
      .Bind(3, std::string(productId))
      .Run();
  // An ignored duplicate changes no row. The count must be read before another statement runs on
  // this connection.
  return m_Db.Changes() > 0;
}

int ShopStore::AppliedCount(std::int64_t accountId) const {
  auto statement = m_Db.Prepare("SELECT COUNT(*) FROM store_transactions WHERE account_id = ?");
  statement.Bind(1, accountId);
  return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

}  // namespace testserver
