#pragma once
// The game's client of its game server and the only road to it: one awaitable operation per
// endpoint, named after it, whose parameters are the posted form fields in order (or the one
// posted record), plus the guarded posts that add the maintenance test to the network layer.
//
// Every operation runs on the main thread and raises on failure: the network layer's failures
// unchanged, a nil reply, a reply without the account record the call site stores, and, after
// opening the maintenance dialog, ServerMaintenanceException. Nothing retries by itself.
// Text parameters are nullable: a text that is none is left out of the form.

#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"
#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/general/GeneralJson.h"
#include "records/home/HomeMpo.h"
#include "records/present/PresentMpo.h"
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/purchase/PurchaseProductStatusMpo.h"
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductDto.h"
#include "records/shop/RouletteDataDto.h"
#include "records/wire/Required.h"
#include "server/ErrorManager.h"
#include "server/ServerMaintenanceException.h"
#include "server/network/WebRequest.h"

#include <cstdint>
#include <string>

namespace Orvessa {

class OrvessaController {
public:
  template <class T>
  using Reply = engine::Task<wire::Ptr<T>>;
  using Text = wire::String;
  using PurchaseStatus = QV4::Purchase::Mpo::PurchaseProductStatusMpo;
  using ApplyPurchaseStatus = QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo;

  static constexpr int kTimeout = 30;
  static constexpr int kGeneralTimeout = 5;

  // Url::Mvc() + "/Orvessa/" + methodName.
  static std::string CreateUrl(const std::string& methodName);

  // The guarded form post: the decoding form POST, then the maintenance test.
  template <wire::Record T>
  static Reply<T> PostAsync(std::string url, QV4::Network::FormFields* formFields = nullptr,
                            int timeout = kTimeout);
  // The guarded MessagePack post.
  template <wire::Record T, wire::Record S>
  static Reply<T> PostAsync(std::string url, const S& sendMpo, int timeout = kTimeout);

  // Form values as the server reads them: integers in decimal, "True"/"False", and date-times
  // in UTC as "yyyy/MM/dd H:mm:ss".
  static std::string ToFormText(std::int32_t value);
  static std::string ToFormText(bool value);
  static std::string ToFormText(engine::DateTime value);

  // The 29 endpoints.
  static engine::Task<> InsertInstallReferrerHistory(Text generate_id, Text referrer,
                                                     engine::DateTime click_datetime,
                                                     engine::DateTime install_begin_datetime);
  static Reply<GeneralJson> GetGeneralList(std::int32_t legal_ver);
  static Reply<LoginMpo> UserRegister(Text name, Text language, Text app_ver, Text model,
                                      bool level_tester = false);
  static Reply<LoginMpo> UserLogin(Text generate_id, Text app_ver);
  static Reply<UserDataMpo> GetUserData(Text generate_id);
  static Reply<UserDataMpo> GetBingoCoinByAdReward(Text generate_id, std::int32_t addNum);
  static Reply<UserDataMpo> DebugUpdateUserData(UserDataMpo userDataMpo);
  static Reply<UserDataMpo> TutorialStatus(Text generate_id, std::int32_t num);
  static Reply<UserDataMpo> UpdateProfile(Text generate_id, Text name, Text icon);
  static Reply<HomeMpo> LoadHome(Text generate_id);
  static Reply<UserDataMpo> CompleteCollection(Text generate_id);
  static Reply<UserDataMpo> ReceiveLoginBonus(Text generate_id, std::int32_t bonus_index,
                                              bool watch_ad);
  static engine::Task<> ReceiveMessage(std::int32_t id, Text generate_id);
  static Reply<PresentMpo> UpdateGetPresent(Text generate_id, std::int32_t id);
  static Reply<RivalMpo> GetRival(Text generate_id, std::int32_t card_num);
  static Reply<GamePlayHstMpo> StartGame(Text generate_id, std::int32_t card_num,
                                         std::int32_t movie, std::int32_t daub_alert,
                                         std::int32_t unlimited_bingo_coin,
                                         std::int32_t unlimited_item_grade);
  static Reply<GamePlayHstMpo> StartTutorialGame(Text generate_id);
  static Reply<GameResultMpo> GetResultReward(GameDataMpo gameData);
  static Reply<UserDataMpo> RetireGame(GameDataMpo gameData);
  static Reply<TakeOverMpo> RegisterTakeOver(Text generate_id, Text user_password);
  static Reply<TakeOverMpo> ChangePassword(Text takeover_id, Text old_password, Text new_password,
                                           bool retry);
  static Reply<TakeOverMpo> GetTakeOver(Text takeover_id, Text user_password);
  static Reply<ProductsMpo> GetProductList();
  static Reply<PurchaseStatus> GetPurchaseProductStatus(std::int32_t product_type, Text product_id,
                                                        Text receipt);
  static Reply<ApplyPurchaseStatus> ApplyPurchaseProduct(Text generate_id,
                                                         std::int32_t product_type, Text product_id,
                                                         Text receipt, Text language, Text app_ver,
                                                         Text model, Text os,
                                                         std::int32_t purchase_place);
  static Reply<CoinExchangeMpo> ExhangeCoinToItem(Text generate_id, std::int32_t id);
  static Reply<UserDataMpo> StartSpecialBundleSale(Text generate_id);
  static Reply<RouletteMpo> PlayRoulette(Text generate_id);
  static engine::Task<> DeleteAccount(Text generate_id);

private:
  // Nil replies fail; a maintenance reply opens the maintenance dialog and raises; a reply
  // without a member the record declares required fails.
  template <class T>
  static wire::Ptr<T> CheckReply(const std::string& url, wire::Ptr<T> record);
  static void OpenMaintenance();
  [[noreturn]] static void Fail(const std::string& url, const std::string& what);
  // The account record the call site will store must be there (the caller would otherwise put
  // a null account into the cache).
  template <class T, class Member>
  static wire::Ptr<T> RequireAccount(const std::string& url, wire::Ptr<T> record, Member member);
  // The guarded form post of an endpoint whose reply carries the account record at `member`.
  template <wire::Record T, class Member>
  static Reply<T> PostForAccount(std::string endpoint, QV4::Network::FormFields form,
                                 Member member);
};

template <wire::Record T, class Member>
OrvessaController::Reply<T> OrvessaController::PostForAccount(std::string endpoint,
                                                              QV4::Network::FormFields form,
                                                              Member member) {
  const std::string url = CreateUrl(endpoint);
  co_return RequireAccount(url, co_await PostAsync<T>(url, &form), member);
}

template <class T>
wire::Ptr<T> OrvessaController::CheckReply(const std::string& url, wire::Ptr<T> record) {
  if (!record) Fail(url, "the reply is nil");
  if (record->IsMaintenance()) {
    OpenMaintenance();
    throw ServerMaintenanceException();
  }
  // The members every screen takes for granted (the record's own list).
  if (std::optional<std::string> missing = wire::FindMissingMember(*record))
    Fail(url, "the reply lacks " + *missing);
  return record;
}

template <class T, class Member>
wire::Ptr<T> OrvessaController::RequireAccount(const std::string& url, wire::Ptr<T> record,
                                               Member member) {
  if (!((*record).*member)) Fail(url, "the reply carries no account record");
  return record;
}

template <wire::Record T>
OrvessaController::Reply<T> OrvessaController::PostAsync(std::string url,
                                                         QV4::Network::FormFields* formFields,
                                                         int timeout) {
  wire::Ptr<T> record = co_await QV4::Network::WebRequest::PostAsync<T>(url, formFields, timeout);
  co_return CheckReply(url, std::move(record));
}

template <wire::Record T, wire::Record S>
OrvessaController::Reply<T> OrvessaController::PostAsync(std::string url, const S& sendMpo,
                                                         int timeout) {
  wire::Ptr<T> record = co_await QV4::Network::WebRequest::PostAsync<T>(url, sendMpo, timeout);
  co_return CheckReply(url, std::move(record));
}

}  // namespace Orvessa
