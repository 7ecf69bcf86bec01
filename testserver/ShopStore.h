#pragma once
// The local game server's shop state in SQLite: every store transaction it has applied, so that
// a receipt sent twice (a resend, a replay) is granted once; how many of each limited bundle an
// account has bought; the server day each account's roulette counters belong to; and the week
// each account's piggy bank belongs to. The receipt
// key is the setting the server shares with the store that signs the receipts; without one no
// receipt is taken. The prize draws are the store's, repeatable from its seed.
// Not thread-safe: the server serialises calls.

#include "records/account/AccountReplies.h"
#include "records/wire/Types.h"
#include "testserver/Database.h"
#include "testserver/ServerClock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace testserver {

class ShopStore {
public:
  ShopStore(Database& db, std::string receiptKey);  // creates its tables when they are missing

  const std::string& ReceiptKey() const { return m_ReceiptKey; }

  // Records the transaction as applied for the account; false, recording nothing, when it was
  // applied before.
  bool TakeTransaction(std::string_view orderId, std::int64_t accountId,
                       std::string_view productId);
  int AppliedCount(std::int64_t accountId) const;

  // The moment the shop goes by: the bundles' windows and the roulette's day.
  void SetClock(ServerClock nowSeconds) { m_NowSeconds = std::move(nowSeconds); }
  wire::DateTime Now() const;

  // Marks today (by the server's UTC date) as the day of the account's roulette counters; true
  // when the counters belonged to an earlier day and must start again.
  bool StartRouletteDay(std::int64_t accountId);
  // The same for the piggy bank's week, which starts on Mondays at 09:00 UTC; true when the jar
  // belonged to an earlier week and must be emptied.
  bool StartBankWeek(std::int64_t accountId);

  // Limited bundles bought by the account, one row per bundle bought at least once.
  int SaleCount(std::int64_t accountId, std::string_view productId) const;
  void CountSale(std::int64_t accountId, std::string_view productId);
  wire::List<Orvessa::PurchasedSaleItemDto> PurchasedSales(std::int64_t accountId) const;

  // A draw in [0, bound) for a prize; 0 when bound is 0 or less. The same seed, day and `spin`
  // (what tells the day's spins of an account apart) draw the same, so runs repeat.
  std::int32_t Draw(std::int32_t bound, std::uint64_t spin);
  void SeedDraws(std::uint64_t seed) { m_Seed = seed; }

  // Test switch: while off, receipts are verified but answered as not processed yet (the
  // server's side of a purchase that stays pending).
  void SetProcessing(bool isOn) { m_IsProcessing = isOn; }
  bool IsProcessing() const { return m_IsProcessing; }

private:
  // Marks `period` as the one the account's counters in `table` belong to; true when they
  // belonged to an earlier one. An account's first period keeps what it has.
  bool StartPeriod(const char* readSql, const char* writeSql, std::int64_t accountId,
                   std::int64_t period);

  Database& m_Db;
  std::string m_ReceiptKey;
  bool m_IsProcessing = true;
  ServerClock m_NowSeconds;
  std::uint64_t m_Seed = 0;
};

}  // namespace testserver
