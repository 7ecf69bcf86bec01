#pragma once
// The local game server's shop state in SQLite: every store transaction it has applied, so that
// a receipt sent twice (a resend, a replay) is granted once. The receipt key is the setting the
// server shares with the store that signs the receipts; without one no receipt is taken.
// Not thread-safe: the server serialises calls.

#include "testserver/Database.h"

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

  // Test switch: while off, receipts are verified but answered as not processed yet (the
  // server's side of a purchase that stays pending).
  void SetProcessing(bool isOn) { m_IsProcessing = isOn; }
  bool IsProcessing() const { return m_IsProcessing; }

private:
  Database& m_Db;
  std::string m_ReceiptKey;
  bool m_IsProcessing = true;
};

}  // namespace testserver
