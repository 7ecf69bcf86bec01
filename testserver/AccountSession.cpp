/*
 * Loads one account by its credential, lets a handler change the decoded record in memory, and
 * writes it back only when Save is called; UserData builds its reply from that same in-memory
 * record, saved or not.
 */
#include "testserver/AccountSession.h"

#include "records/testing/CannedReplies.h"
#include "testserver/RecordText.h"

namespace testserver {

AccountSession::AccountSession(AccountStore& store, const std::string& generateId)
    : m_Store(store) {
  // A credential moved away by a take-over is refused here too, since Find matches only the
  // current one.
  std::optional<Account> account = store.Find(generateId);
  if (!account) throw HttpRefusal(404, "unknown account");
  m_Account = std::move(*account);
  m_User = Decode<Orvessa::UserDto>(m_Account.record);
  if (!m_User) throw HttpRefusal(500, "account record is nil");
}

AccountSession AccountSession::Of(AccountStore& store, const Call& call) {
  return AccountSession(store, call.Require("generate_id"));
}

void AccountSession::Save() {
  m_User->update_datetime = Now();
  m_Account.record = Encode(*m_User);
  m_Store.SaveRecord(m_Account.accountId, m_Account.record);
}

Orvessa::UserDataMpo AccountSession::UserData() {
  Orvessa::UserDataMpo reply;
  reply.userdata = m_User;
  reply.now_datetime = Now();
  reply.purchasedSaleItemDtos = Orvessa::fixtures::PurchasedSaleItems();
  return reply;
}

}  // namespace testserver
