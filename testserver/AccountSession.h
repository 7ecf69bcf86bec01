#pragma once
// The account of one request: the stored record, changed by the handler, saved after.

#include "records/account/AccountReplies.h"
#include "testserver/AccountStore.h"
#include "testserver/TestServer.h"

#include <string>

namespace testserver {

class AccountSession {
public:
  // Refuses with 404 when no account has this `generate_id`.
  AccountSession(AccountStore& store, const std::string& generateId);
  // The account the request's `generate_id` field names.
  static AccountSession Of(AccountStore& store, const Call& call);

  Orvessa::UserDto& User() { return *m_User; }
  wire::Ptr<Orvessa::UserDto> Shared() { return m_User; }
  const Account& Stored() const { return m_Account; }
  void Save();

  // The account-data reply most endpoints answer with.
  Orvessa::UserDataMpo UserData();

private:
  AccountStore& m_Store;
  Account m_Account;
  wire::Ptr<Orvessa::UserDto> m_User;
};

}  // namespace testserver
