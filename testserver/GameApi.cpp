/*
 * Registers the game's endpoints on a TestServer, after storing default general settings if there
 * are none. A typical handler reads fields or a body from the Call, opens an AccountSession on the
 * stored account, changes the decoded record, calls Save if the change must last, and returns a
 * reply record that Make encodes. Bad input and unknown accounts leave a handler as an HttpRefusal
 * with its status code. Handlers hold the account store by reference, so the store must outlive
 * the endpoints.
 */
#include "testserver/GameApi.h"

#include "records/account/AccountReplies.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/general/GeneralJson.h"
#include "records/purchase/PurchaseProductStatusMpo.h"
#include "records/testing/CannedReplies.h"
#include "records/testing/MasterData.h"
#include "records/wire/Codec.h"
#include "testserver/TestServer.h"

#include <atomic>
#include <span>

namespace testserver {
namespace {

using namespace Orvessa;
namespace fx = Orvessa::fixtures;

template <class T>
std::string Encode(const T& record) {
  const wire::Bytes bytes = wire::Encode(record);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

template <class T>
wire::Ptr<T> Decode(const std::string& bytes) {
  return wire::Decode<T>(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Reports a body that cannot be decoded as status 400, so a malformed request counts as the
// client's mistake. A body may also decode to nil, which is checked separately before the pointer
// is dereferenced. The record is returned by value, so the caller may change it freely.
template <class T>
T DecodeBody(const Call& call) {
  wire::Ptr<T> record;
  try {
    record = Decode<T>(call.Body());
  } catch (const std::exception& error) {
    throw HttpRefusal(400, std::string("bad record: ") + error.what());
  }
  if (!record) throw HttpRefusal(400, "nil record");
  return *record;
}

// The reply of an endpoint while the server is down for maintenance.
template <class T>
T MaintenanceReply() {
  T reply{};
  // Decided at compile time, so reply types without an error member can use this template too;
  // they come back default-constructed.
  if constexpr (requires { reply.error; }) reply.error = std::string(MessagePackObjectBase::kMaintenance);
  return reply;
}

// The reply type is named by the caller and the handler's type is deduced. The handler's result is
// converted to T before encoding, so the normal reply and the maintenance reply have the same
// record type.
template <class T, class Handler>
Endpoint Make(Handler handler) {
  return Endpoint{[handler](const Call& call) { return Encode(T(handler(call))); },
                  [] { return Encode(MaintenanceReply<T>()); }};
}

wire::DateTime Now() { return engine::DateTime::UtcNow(); }

constexpr const char* kAppUpdateSetting = "app_update";

// The update information the login replies carry; none while nothing (or an empty text) is set.
wire::Ptr<AppUpdateDto> AppUpdate(AccountStore& store) {
  const std::optional<std::string> stored = store.GeneralSetting(kAppUpdateSetting);
  if (!stored || stored->empty()) return nullptr;
  return Decode<AppUpdateDto>(*stored);
}

// The account state of one request: the stored record, changed by the handler, saved after.
class AccountSession {
 public:
  // Throws unless the account exists and its record decodes to an object, so the other methods can
  // use m_User without a null check. A missing account is the caller's error, 404; a nil record is
  // the server's, 500.
  AccountSession(AccountStore& store, const std::string& generateId) : m_Store(store) {
    std::optional<Account> account = store.Find(generateId);
    if (!account) throw HttpRefusal(404, "unknown account");
    m_Account = std::move(*account);
    m_User = Decode<UserDto>(m_Account.record);
    if (!m_User) throw HttpRefusal(500, "account record is nil");
  }

  UserDto& User() { return *m_User; }
  // Hands out the session's own object, not a copy. A reply that holds it shows later changes made
  // through User(), and shared ownership keeps the record alive when the session ends before the
  // reply is encoded.
  wire::Ptr<UserDto> Shared() { return m_User; }
  const Account& Stored() const { return m_Account; }
  // Stamps the update time and writes the whole record back. Changes made through User() without a
  // following Save reach the reply at most, and are gone by the next request.
  void Save() {
    m_User->update_datetime = Now();
    m_Account.record = Encode(*m_User);
    m_Store.SaveRecord(m_Account.accountId, m_Account.record);
  }

 private:
  AccountStore& m_Store;
  Account m_Account;
  wire::Ptr<UserDto> m_User;
};

UserDataMpo UserData(AccountSession& session) {
  UserDataMpo reply;
  reply.userdata = session.Shared();
  reply.now_datetime = Now();
  reply.purchasedSaleItemDtos = fx::PurchasedSaleItems();
  return reply;
}

GeneralJson DefaultGeneral() {
  GeneralJson general;
  auto row = std::make_shared<GeneralDto>();
  row->id = 1;
  row->active = true;
  row->int1 = 1;  // the change-icon tutorial is on
  row->int2 = 1;  // the change-name tutorial is on
  // The list is optional; emplace makes it present, holding this single row.
  general.generalList.emplace({row});
  auto terms = std::make_shared<LegalTextDto>();
  terms->id = 1;
  terms->ver = 1;
  terms->text_jp = "{0} 利用規約\nこのゲームはローカルのテストサーバーで動いています。";
  terms->text_en = "{0} Terms of Use\nThis game is talking to the local test server.";
  general.legalTextList.emplace({terms});
  return general;
}

// A wrong transfer ID or password is answered, as the game server does, with a reply that names
// no account (the client shows its own "wrong ID or password" notice for it); a locked ID is an
// HTTP error, which the client offers to try again later.
TakeOverMpo Refuse(TransferRefusal refusal) {
  // Callers come here only after seeing a refusal. None therefore has no reply and falls through
  // to the logic_error below the switch.
  switch (refusal) {
    case TransferRefusal::None:
      break;
    case TransferRefusal::UnknownId:
    case TransferRefusal::WrongPassword:
      return TakeOverMpo();
    case TransferRefusal::Locked:
      throw HttpRefusal(429, "too many failed attempts; try later");
  }
  throw std::logic_error("not a refusal");
}

// Builds its entries by cycling through fixed values, so the same count gives the same list. Entry
// 0 is Mika with icon "1_1", entry 3 is Yui with "1_4", and names repeat from entry 8. A count of
// zero gives a list that is present but empty.
wire::List<RivalDto> Rivals(int count) {
  static constexpr const char* kNames[] = {"Mika", "Sora", "Kenta", "Yui", "Ren", "Hana", "Taro", "Aoi"};
  wire::List<RivalDto> rivals{std::in_place};
  for (int i = 0; i < count; ++i) {
    auto rival = std::make_shared<RivalDto>();
    rival->name = kNames[i % 8];
    // The first number cycles through 1 to 3 and the second through 1 to 9.
    rival->icon = std::to_string(1 + i % 3) + "_" + std::to_string(1 + i % 9);
    rivals->push_back(rival);
  }
  return rivals;
}

}  // namespace

Account RegisterAccount(AccountStore& store, const NewAccount& details, bool isDebug) {
  // The record has to contain the identifiers, which exist only once the store has made them, so
  // it is built in a callback that receives the created account. The callback borrows details and
  // isDebug by reference, so it must run before Register returns.
  return store.Register(details, [&](const Account& created) {
    wire::Ptr<UserDto> user = fx::NewAccount();
    user->generate_id = created.generateId;
    user->public_id = created.publicId;
    user->name = details.name;
    user->language = details.language;
    user->app_ver = details.appVer;
    user->model = details.model;
    user->debug = isDebug ? 1 : 0;
    // One clock reading fills both fields, so a new account starts with equal insert and update
    // times.
    user->insert_datetime = user->update_datetime = Now();
    return Encode(*user);
  });
}

void SetAppUpdate(AccountStore& store, const std::optional<AppUpdateDto>& update) {
  // Clearing stores an empty text in place of the old update, which AppUpdate reads as no update.
  store.SetGeneralSetting(kAppUpdateSetting, update ? Encode(*update) : std::string());
}

void AddGameApi(TestServer& server) {
  AccountStore& store = server.Accounts();
  // Writes the defaults only when the setting is absent, so settings already in the store are
  // kept. GetGeneralList relies on this step when it calls value() on the setting.
  if (!store.GeneralSetting("general")) store.SetGeneralSetting("general", Encode(DefaultGeneral()));
  // Shared by pointer because the start-game handler is copied into two endpoints, which must draw
  // from one sequence. The first game gets 1 and the next 2, whether normal or tutorial; a new
  // call of AddGameApi starts again at 1.
  auto historyIds = std::make_shared<std::atomic<std::int32_t>>(1);

  // Opens a fresh session per request from the generate_id field. Handlers that discard the result
  // call it just for the check that the account exists.
  const auto session = [&store](const Call& call) { return AccountSession(store, call.Require("generate_id")); };

  server.AddEndpoint("InsertInstallReferrerHistory", Make<MessagePackObjectBase>([session](const Call& call) {
                       session(call);
                       call.Require("referrer");
                       return MessagePackObjectBase();
                     }));

  server.AddEndpoint("GetGeneralList", Make<GeneralJson>([&store](const Call& call) {
                       call.RequireInt("legal_ver");
                       wire::Ptr<GeneralJson> general = Decode<GeneralJson>(store.GeneralSetting("general").value());
                       return *general;
                     }));

  server.AddEndpoint("UserRegister", Make<LoginMpo>([&store](const Call& call) {
                       NewAccount details{call.Require("name"), call.Require("language"), call.Require("app_ver"),
                                          call.Require("model"), call.RequireBool("level_tester")};
                       const Account account = RegisterAccount(store, details);
                       LoginMpo reply = fx::RegisterReply();
                       // Decoded from the record the store returned, so the client sees the
                       // identifiers and timestamps of the new account and not those of the
                       // fixture.
                       reply.userDto = Decode<UserDto>(account.record);
                       reply.updateDto = AppUpdate(store);
                       reply.now_datetime = Now();
                       return reply;
                     }));

  server.AddEndpoint("UserLogin", Make<LoginMpo>([&store](const Call& call) {
                       const std::string generateId = call.Require("generate_id");
                       call.Require("app_ver");
                       LoginMpo reply = fx::LoginReply();
                       reply.updateDto = AppUpdate(store);
                       reply.now_datetime = Now();
                       // The update information is already in the reply at this point, so a moved
                       // account receives it too. Unknown is an error, while Moved is a normal
                       // reply whose user is nil.
                       switch (store.StateOf(generateId)) {
                         case LoginState::Unknown:
                           throw HttpRefusal(404, "unknown account");
                         case LoginState::Moved:
                           reply.userDto = nullptr;
                           break;  // moved to another device
                         case LoginState::Active: {
                           AccountSession account(store, generateId);
                           // Counted and saved before the reply takes the record, so a stored
                           // count of 4 is both stored and reported as 5.
                           account.User().total_login_count += 1;
                           account.Save();
                           reply.userDto = account.Shared();
                           break;
                         }
                       }
                       return reply;
                     }));

  server.AddEndpoint("GetUserData", Make<UserDataMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       return UserData(account);
                     }));

  server.AddEndpoint("GetBingoCoinByAdReward", Make<UserDataMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       // The reward-ad button grants a fixed amount; anything else is refused.
                       constexpr int kAdRewardBingoCoins = 10;
                       const int addNum = call.RequireInt("addNum");
                       // Checked before the balance is touched: with 5 tickets, a request for 10
                       // leads to 15, while one for 9 gets status 400 and leaves 5.
                       if (addNum != kAdRewardBingoCoins) throw HttpRefusal(400, "addNum is not the ad reward");
                       account.User().free_ticket += addNum;
                       account.Save();
                       return UserData(account);
                     }));

  server.AddEndpoint("DebugUpdateUserData", Make<UserDataMpo>([&store](const Call& call) {
                       const UserDataMpo sent = DecodeBody<UserDataMpo>(call);
                       if (!sent.userdata || !sent.userdata->generate_id) throw HttpRefusal(400, "no account");
                       AccountSession account(store, *sent.userdata->generate_id);
                       // Reads the flag from the stored record, not from the one sent, so a
                       // request cannot turn debugging on for its own account.
                       if (account.User().debug != 1) throw HttpRefusal(403, "not a debug account");
                       // Replaces the whole record except the two identifiers. The debug flag
                       // comes from the request as well, so sending a value other than 1 shuts the
                       // account out of this endpoint afterwards. Save then overwrites whatever
                       // update time was sent.
                       UserDto updated = *sent.userdata;
                       updated.generate_id = account.User().generate_id;  // identity stays the server's
                       updated.public_id = account.User().public_id;
                       account.User() = updated;
                       account.Save();
                       return UserData(account);
                     }));

  server.AddEndpoint("TutorialStatus", Make<UserDataMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       account.User().tutorial = call.RequireInt("num");
                       account.Save();
                       return UserData(account);
                     }));

  server.AddEndpoint("UpdateProfile", Make<UserDataMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       // Both fields are optional: one that is absent leaves the stored value
                       // alone, so a request with just an icon keeps the name.
                       if (auto name = call.Field("name")) account.User().name = *name;
                       if (auto icon = call.Field("icon")) account.User().icon = *icon;
                       account.Save();
                       return UserData(account);
                     }));

  server.AddEndpoint("LoadHome", Make<HomeMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       HomeMpo reply = fx::HomeReply();
                       // Puts the stored account into the fixture's home data. Nothing is saved,
                       // so loading the home screen does not alter the record.
                       reply.userDto = account.Shared();
                       return reply;
                     }));

  // Both endpoints answer with the account as stored, so they share one handler body and differ
  // only in name.
  for (const char* name : {"CompleteCollection", "StartSpecialBundleSale"}) {
    server.AddEndpoint(name, Make<UserDataMpo>([session](const Call& call) {
                         AccountSession account = session(call);
                         return UserData(account);
                       }));
  }

  server.AddEndpoint("ReceiveLoginBonus", Make<UserDataMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       // The two values are read for their checks alone; neither affects the reply
                       // or the account.
                       call.RequireInt("bonus_index");
                       call.RequireBool("watch_ad");
                       return UserData(account);
                     }));

  server.AddEndpoint("ReceiveMessage", Make<MessagePackObjectBase>([session](const Call& call) {
                       call.RequireInt("id");
                       session(call);
                       return MessagePackObjectBase();
                     }));

  server.AddEndpoint("UpdateGetPresent", Make<PresentMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       call.RequireInt("id");
                       PresentMpo reply = fx::PresentReply();
                       reply.userdata = account.Shared();
                       return reply;
                     }));

  server.AddEndpoint("GetRival", Make<RivalMpo>([session](const Call& call) {
                       session(call);
                       const int cards = call.RequireInt("card_num");
                       // Accepts 1 to 4, so 4 passes and 5 gets status 400. The number only gates
                       // the request: three rivals come back whatever it is.
                       if (cards < 1 || cards > 4) throw HttpRefusal(400, "card_num out of range");
                       RivalMpo reply;
                       reply.raivalList = Rivals(3);
                       return reply;
                     }));

  // Shared by the normal and the tutorial start. It looks the account up before drawing a number,
  // so a request for an unknown account uses up no play ID.
  const auto startGame = [session, historyIds](const Call& call) {
    AccountSession account = session(call);
    GamePlayHstMpo reply;
    reply.id = historyIds->fetch_add(1);
    reply.userDto = account.Shared();
    return reply;
  };
  server.AddEndpoint(
      "StartGame", Make<GamePlayHstMpo>([startGame](const Call& call) {
        // Only the normal start demands these fields; the tutorial start is registered with the
        // bare handler and needs none of them.
        for (const char* key : {"card_num", "movie", "daub_alert", "unlimited_bingo_coin", "unlimited_item_grade"})
          call.RequireInt(key);
        return startGame(call);
      }));
  server.AddEndpoint("StartTutorialGame", Make<GamePlayHstMpo>(startGame));

  server.AddEndpoint("GetResultReward", Make<GameResultMpo>([&store](const Call& call) {
                       // The account ID arrives inside the encoded report here, not as a form
                       // field, so the session helper above cannot be used.
                       const GameDataMpo report = DecodeBody<GameDataMpo>(call);
                       AccountSession account(store, report.generate_id.value_or(""));
                       GameResultMpo reply;
                       reply.userdata = account.Shared();
                       reply.rewardDto = std::make_shared<ResultRewardDto>();
                       // Each emplace makes a list present but empty, so the client receives a
                       // reward with no entries and not one with missing lists.
                       reply.rewardDto->get_tickets.emplace();
                       reply.rewardDto->getExpDtos.emplace();
                       reply.rewardDto->getCoinDtos.emplace();
                       reply.rewardDto->expLevelUpRewardDtos.emplace();
                       reply.rewardDto->collectionRewardDtos.emplace();
                       return reply;
                     }));

  server.AddEndpoint("RetireGame", Make<UserDataMpo>([&store](const Call& call) {
                       const GameDataMpo report = DecodeBody<GameDataMpo>(call);
                       AccountSession account(store, report.generate_id.value_or(""));
                       // Of the report, only the account ID is used; the account goes back
                       // unchanged.
                       return UserData(account);
                     }));

  server.AddEndpoint("RegisterTakeOver", Make<TakeOverMpo>([session, &store](const Call& call) {
                       AccountSession account = session(call);
                       const std::string password = call.Require("user_password");
                       if (password.empty()) throw HttpRefusal(400, "empty password");
                       TakeOverMpo reply;
                       // Reached only with an existing account and a non-empty password. The store
                       // is given the internal account ID from the session, not the generate_id
                       // that was sent.
                       reply.takeover_id = store.RegisterTransfer(account.Stored().accountId, password);
                       return reply;
                     }));

  server.AddEndpoint("ChangePassword", Make<TakeOverMpo>([&store](const Call& call) {
                       const std::string newPassword = call.Require("new_password");
                       // Tested before the store is asked, so an empty new password is refused
                       // whether or not the old one is right.
                       if (newPassword.empty()) throw HttpRefusal(400, "empty password");
                       const TransferOutcome outcome =
                           store.ChangePassword(call.Require("takeover_id"), call.Require("old_password"), newPassword,
                                                call.RequireBool("retry"));
                       if (outcome.refusal != TransferRefusal::None) return Refuse(outcome.refusal);
                       TakeOverMpo reply;
                       // Taken from the outcome, not from the request, so the client gets the ID
                       // that the store reports after the change.
                       reply.takeover_id = outcome.takeoverId;
                       return reply;
                     }));

  server.AddEndpoint("GetTakeOver", Make<TakeOverMpo>([&store](const Call& call) {
                       const TransferOutcome outcome = store.TakeOver(
                           call.Require("takeover_id"), call.Require("user_password"), [](const Account& moved) {
                             // The record carries its own copy of generate_id beside the
                             // account's. The callback brings that copy in line with the moved
                             // account; without it, replies built from the record would still show
                             // the earlier ID.
                             wire::Ptr<UserDto> user = Decode<UserDto>(moved.record);
                             user->generate_id = moved.generateId;
                             return Encode(*user);
                           });
                       if (outcome.refusal != TransferRefusal::None) return Refuse(outcome.refusal);
                       TakeOverMpo reply;
                       reply.takeover_id = outcome.takeoverId;
                       reply.generate_id = outcome.account.generateId;
                       reply.pulbic_id = outcome.account.publicId;
                       return reply;
                     }));

  // Ignores the call altogether: no field is required and no account is looked up.
  server.AddEndpoint("GetProductList", Make<ProductsMpo>([](const Call&) { return fx::ProductsReply(); }));

  server.AddEndpoint("GetPurchaseProductStatus",
                     Make<QV4::Purchase::Mpo::PurchaseProductStatusMpo>([](const Call& call) {
                       call.RequireInt("product_type");
                       call.Require("product_id");
                       call.Require("receipt");
                       return QV4::Purchase::Mpo::PurchaseProductStatusMpo();
                     }));

  server.AddEndpoint("ApplyPurchaseProduct",
                     Make<QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo>([session](const Call& call) {
                       session(call);
                       // Turns the text into the enum that selects the fixture reply; a text that
                       // matches no product gets status 400.
                       const auto product = ProductIdExtensions::TryToProductIdEnum(call.Require("product_id"));
                       if (!product) throw HttpRefusal(400, "unknown product");
                       call.Require("receipt");
                       return fx::ApplyPurchaseReply(*product);
                     }));

  server.AddEndpoint("ExhangeCoinToItem", Make<CoinExchangeMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       // The id picks the fixture reply. Without a Save, the attached account
                       // shows its stored balance, not one reduced by the exchange.
                       CoinExchangeMpo reply = fx::CoinExchangeReply(call.RequireInt("id"));
                       reply.userDto = account.Shared();
                       return reply;
                     }));

  server.AddEndpoint("PlayRoulette", Make<RouletteMpo>([session](const Call& call) {
                       AccountSession account = session(call);
                       // The argument is constant, so no request field influences the result of a
                       // spin.
                       RouletteMpo reply = fx::RouletteReply(1);
                       reply.userDto = account.Shared();
                       return reply;
                     }));

  server.AddEndpoint("DeleteAccount", Make<MessagePackObjectBase>([&store](const Call& call) {
                       // Deletes by ID without opening a session. The record is not decoded, so an
                       // account whose record is nil can be deleted too.
                       if (!store.Delete(call.Require("generate_id"))) throw HttpRefusal(404, "unknown account");
                       return MessagePackObjectBase();
                     }));
}

}  // namespace testserver
