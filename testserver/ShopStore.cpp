#include "testserver/ShopStore.h"

#include <utility>

namespace testserver {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS store_transactions (
  order_id   TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(account_id) ON DELETE CASCADE,
  product_id TEXT NOT NULL
);
)sql";

}  // namespace

ShopStore::ShopStore(Database& db, std::string receiptKey)
    : m_Db(db), m_ReceiptKey(std::move(receiptKey)) {
  m_Db.Execute(kSchema);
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
  return m_Db.Changes() > 0;
}

int ShopStore::AppliedCount(std::int64_t accountId) const {
  auto statement = m_Db.Prepare("SELECT COUNT(*) FROM store_transactions WHERE account_id = ?");
  statement.Bind(1, accountId);
  return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

}  // namespace testserver
