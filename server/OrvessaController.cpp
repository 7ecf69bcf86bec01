/*
 * Turns each server operation into one awaited post: the endpoint name becomes the URL, the
 * parameters become a form or a record, and the decoded reply goes back to the caller. Operations
 * differ in how far the reply is tested. PostForAccount and RequireAccount insist on the account
 * record on top of the tests in CheckReply, the guarded PostAsync runs CheckReply alone, and a
 * direct WebRequest::PostAsync runs neither. No state is kept between calls, so a form or record
 * has to stay alive in a coroutine frame until its post has finished.
 */
#include "server/OrvessaController.h"

#include "server/Url.h"

namespace Orvessa {
namespace {

using QV4::Network::FormFields;
using QV4::Network::WebRequest;
using QV4::Network::WebRequestException;

}  // namespace

// The method name is the last path segment, so CreateUrl("LoadHome") ends in
// "/Android/Orvessa/LoadHome". Url::Mvc throws when there is no override and the asset cannot be
// loaded, so an operation can fail here before anything is sent.
std::string OrvessaController::CreateUrl(const std::string& methodName) {
  return Url::Mvc() + "/Orvessa/" + methodName;
}

// The overload follows the C++ type of the parameter: an int32 of 1 is sent as "1", a bool of true
// as "True". Changing a parameter from one type to the other therefore changes the text on the
// wire.
std::string OrvessaController::ToFormText(std::int32_t value) { return std::to_string(value); }
std::string OrvessaController::ToFormText(bool value) { return value ? "True" : "False"; }
// The conversion to UTC comes first, so the text doesn't depend on the device's time zone. The
// single H leaves the hour unpadded while minutes and seconds keep two digits: five past nine in
// the morning UTC ends in "9:05:00".
std::string OrvessaController::ToFormText(engine::DateTime value) {
  return value.ToUniversalTime().ToString("yyyy/MM/dd H:mm:ss");
}

// The null action converts to an empty RetryAction, so this dialog has nothing to retry. Without
// an ErrorManager no dialog opens, but CheckReply still throws ServerMaintenanceException
// afterwards, so the operation ends either way.
void OrvessaController::OpenMaintenance() {
  if (ErrorManager* errorManager = ErrorManager::Instance())
    errorManager->Open(ErrorManager::Reason::Maintenance, nullptr);
}

// Reply tests fail with the network layer's own exception type, so a caller handles a bad reply
// like a failed request. CheckReply relies on this never returning: it dereferences the record
// right after its nil test.
void OrvessaController::Fail(const std::string& url, const std::string& what) {
  throw WebRequestException("Url:" + url + ", Error:" + what);
}

engine::Task<> OrvessaController::InsertInstallReferrerHistory(
    Text generate_id, Text referrer, engine::DateTime click_datetime,
    engine::DateTime install_begin_datetime) {
  // Both times pass through the UTC conversion, so they can be compared with each other whatever
  // zone they came in.
  FormFields form{{"generate_id", generate_id},
                  {"referrer", referrer},
                  {"click_datetime", ToFormText(click_datetime)},
                  {"install_begin_datetime", ToFormText(install_begin_datetime)}};
  // The reply is not read.
  co_await WebRequest::PostAsync(CreateUrl("InsertInstallReferrerHistory"), &form, kTimeout);
}

OrvessaController::Reply<GeneralJson> OrvessaController::GetGeneralList(std::int32_t legal_ver) {
  FormFields form{{"legal_ver", ToFormText(legal_ver)}};
  // Goes straight to the network layer, so CheckReply doesn't run on this reply, and the wait is
  // limited by kGeneralTimeout (5) instead of the usual kTimeout (30).
  co_return co_await WebRequest::PostAsync<GeneralJson>(CreateUrl("GetGeneralList"), &form,
                                                        kGeneralTimeout);
}

OrvessaController::Reply<LoginMpo> OrvessaController::UserRegister(Text name, Text language,
                                                                   Text app_ver, Text model,
                                                                   bool level_tester) {
  // This is a plain function that returns the task of PostForAccount, not a coroutine. That works
  // because the form is handed over by value and then lives in PostForAccount's own frame. Passing
  // a pointer to a local form here would leave it dangling on return.
  return PostForAccount<LoginMpo>("UserRegister",
                                  FormFields{{"name", name},
                                             {"language", language},
                                             {"app_ver", app_ver},
                                             {"model", model},
                                             {"level_tester", ToFormText(level_tester)}},
                                  &LoginMpo::userDto);
}

// No account test here: a login reply without one is how the server says the account moved.
OrvessaController::Reply<LoginMpo> OrvessaController::UserLogin(Text generate_id, Text app_ver) {
  FormFields form{{"generate_id", generate_id}, {"app_ver", app_ver}};
  // The guarded post still applies its nil, maintenance and required-member tests; only the
  // account test is left out. The co_await is needed because PostAsync holds a pointer to the
  // local form, which has to outlive the request.
  co_return co_await PostAsync<LoginMpo>(CreateUrl("UserLogin"), &form);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::GetUserData(Text generate_id) {
  return PostForAccount<UserDataMpo>("GetUserData", FormFields{{"generate_id", generate_id}},
                                     &UserDataMpo::userdata);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::GetBingoCoinByAdReward(
    Text generate_id, std::int32_t addNum) {
  // The member pointer tells RequireAccount which field of the reply must be filled. Reply types
  // name it differently, userdata here and userDto in HomeMpo, so it has to match the record type.
  return PostForAccount<UserDataMpo>(
      "GetBingoCoinByAdReward",
      FormFields{{"generate_id", generate_id}, {"addNum", ToFormText(addNum)}},
      &UserDataMpo::userdata);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::DebugUpdateUserData(
    UserDataMpo userDataMpo) {
  const std::string url = CreateUrl("DebugUpdateUserData");
  // The guarded post finishes before RequireAccount looks at the record, so the record is known to
  // be non-null when its member is read. The record to send is taken by value because PostAsync
  // only refers to it, and this frame keeps it alive meanwhile.
  co_return RequireAccount(url, co_await PostAsync<UserDataMpo>(url, userDataMpo),
                           &UserDataMpo::userdata);
}

// Its reply is dropped by every caller, so a missing account record does no harm.
OrvessaController::Reply<UserDataMpo> OrvessaController::TutorialStatus(Text generate_id,
                                                                        std::int32_t num) {
  FormFields form{{"generate_id", generate_id}, {"num", ToFormText(num)}};
  co_return co_await PostAsync<UserDataMpo>(CreateUrl("TutorialStatus"), &form);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::UpdateProfile(Text generate_id, Text name,
                                                                       Text icon) {
  return PostForAccount<UserDataMpo>(
      "UpdateProfile", FormFields{{"generate_id", generate_id}, {"name", name}, {"icon", icon}},
      &UserDataMpo::userdata);
}

OrvessaController::Reply<HomeMpo> OrvessaController::LoadHome(Text generate_id) {
  return PostForAccount<HomeMpo>("LoadHome", FormFields{{"generate_id", generate_id}},
                                 &HomeMpo::userDto);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::CompleteCollection(Text generate_id) {
  return PostForAccount<UserDataMpo>("CompleteCollection", FormFields{{"generate_id", generate_id}},
                                     &UserDataMpo::userdata);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::ReceiveLoginBonus(Text generate_id,
                                                                           std::int32_t bonus_index,
                                                                           bool watch_ad) {
  // An index of 2 with a watched ad is posted as bonus_index "2" and watch_ad "True".
  return PostForAccount<UserDataMpo>("ReceiveLoginBonus",
                                     FormFields{{"generate_id", generate_id},
                                                {"bonus_index", ToFormText(bonus_index)},
                                                {"watch_ad", ToFormText(watch_ad)}},
                                     &UserDataMpo::userdata);
}

engine::Task<> OrvessaController::ReceiveMessage(std::int32_t id, Text generate_id) {
  FormFields form{{"id", ToFormText(id)}, {"generate_id", generate_id}};
  // The reply is decoded as the base record only so that CheckReply can run: a nil or maintenance
  // reply raises here, and any other result is dropped. Normal completion means the reply passed
  // those tests.
  co_await PostAsync<MessagePackObjectBase>(CreateUrl("ReceiveMessage"), &form);
}

OrvessaController::Reply<PresentMpo> OrvessaController::UpdateGetPresent(Text generate_id,
                                                                         std::int32_t id) {
  return PostForAccount<PresentMpo>(
      "UpdateGetPresent", FormFields{{"generate_id", generate_id}, {"id", ToFormText(id)}},
      &PresentMpo::userdata);
}

OrvessaController::Reply<RivalMpo> OrvessaController::GetRival(Text generate_id,
                                                               std::int32_t card_num) {
  FormFields form{{"generate_id", generate_id}, {"card_num", ToFormText(card_num)}};
  // No RequireAccount follows, so a reply that passes CheckReply reaches the caller as it is.
  co_return co_await PostAsync<RivalMpo>(CreateUrl("GetRival"), &form);
}

OrvessaController::Reply<GamePlayHstMpo> OrvessaController::StartGame(
    Text generate_id, std::int32_t card_num, std::int32_t movie, std::int32_t daub_alert,
    std::int32_t unlimited_bingo_coin, std::int32_t unlimited_item_grade) {
  // The last four values are integers even where they read like switches, so they are sent in
  // decimal, 1 as "1" and not "True".
  return PostForAccount<GamePlayHstMpo>(
      "StartGame",
      FormFields{{"generate_id", generate_id},
                 {"card_num", ToFormText(card_num)},
                 {"movie", ToFormText(movie)},
                 {"daub_alert", ToFormText(daub_alert)},
                 {"unlimited_bingo_coin", ToFormText(unlimited_bingo_coin)},
                 {"unlimited_item_grade", ToFormText(unlimited_item_grade)}},
      &GamePlayHstMpo::userDto);
}

OrvessaController::Reply<GamePlayHstMpo> OrvessaController::StartTutorialGame(Text generate_id) {
  return PostForAccount<GamePlayHstMpo>(
      "StartTutorialGame", FormFields{{"generate_id", generate_id}}, &GamePlayHstMpo::userDto);
}

OrvessaController::Reply<GameResultMpo> OrvessaController::GetResultReward(GameDataMpo gameData) {
  const std::string url = CreateUrl("GetResultReward");
  // The same url text serves the post and the error message. PostAsync takes its own copy, so the
  // local one is still intact for RequireAccount once the reply is in.
  co_return RequireAccount(url, co_await PostAsync<GameResultMpo>(url, gameData),
                           &GameResultMpo::userdata);
}

// Fire-and-forget at its call site; the reply is dropped.
OrvessaController::Reply<UserDataMpo> OrvessaController::RetireGame(GameDataMpo gameData) {
  // Although callers drop the reply, it still goes through CheckReply, so a maintenance answer
  // opens the maintenance dialog even for this call.
  co_return co_await PostAsync<UserDataMpo>(CreateUrl("RetireGame"), gameData);
}

OrvessaController::Reply<TakeOverMpo> OrvessaController::RegisterTakeOver(Text generate_id,
                                                                          Text user_password) {
  FormFields form{{"generate_id", generate_id}, {"user_password", user_password}};
  co_return co_await PostAsync<TakeOverMpo>(CreateUrl("RegisterTakeOver"), &form);
}

OrvessaController::Reply<TakeOverMpo> OrvessaController::ChangePassword(Text takeover_id,
                                                                        Text old_password,
                                                                        Text new_password,
                                                                        bool retry) {
  FormFields form{{"takeover_id", takeover_id},
                  {"old_password", old_password},
                  {"new_password", new_password},
                  {"retry", ToFormText(retry)}};
  // The retry flag is only a form field for the server, sent as "True" or "False"; it makes
  // nothing repeat on this side.
  co_return co_await PostAsync<TakeOverMpo>(CreateUrl("ChangePassword"), &form);
}

OrvessaController::Reply<TakeOverMpo> OrvessaController::GetTakeOver(Text takeover_id,
                                                                     Text user_password) {
  FormFields form{{"takeover_id", takeover_id}, {"user_password", user_password}};
  co_return co_await PostAsync<TakeOverMpo>(CreateUrl("GetTakeOver"), &form);
}

OrvessaController::Reply<ProductsMpo> OrvessaController::GetProductList() {
  // An empty form is passed by address, which is not the same argument as the null pointer
  // PostAsync has by default.
  FormFields form;
  co_return co_await PostAsync<ProductsMpo>(CreateUrl("GetProductList"), &form);
}

OrvessaController::Reply<OrvessaController::PurchaseStatus>
OrvessaController::GetPurchaseProductStatus(std::int32_t product_type, Text product_id,
                                            Text receipt) {
  FormFields form{
      {"product_type", ToFormText(product_type)}, {"product_id", product_id}, {"receipt", receipt}};
  // Bypasses the guarded post, so neither CheckReply nor the maintenance dialog is involved, and
  // the caller has to examine the status record itself. The timeout is spelled out because the
  // default belongs to the guarded overloads.
  co_return co_await WebRequest::PostAsync<PurchaseStatus>(CreateUrl("GetPurchaseProductStatus"),
                                                           &form, kTimeout);
}

OrvessaController::Reply<OrvessaController::ApplyPurchaseStatus>
OrvessaController::ApplyPurchaseProduct(Text generate_id, std::int32_t product_type,
                                        Text product_id, Text receipt, Text language, Text app_ver,
                                        Text model, Text os, std::int32_t purchase_place) {
  FormFields form{{"generate_id", generate_id},
                  {"product_type", ToFormText(product_type)},
                  {"product_id", product_id},
                  {"receipt", receipt},
                  {"language", language},
                  {"app_ver", app_ver},
                  {"model", model},
                  {"os", os},
                  {"purchase_place", ToFormText(purchase_place)}};
  // As with the status query, CheckReply is not run, so a null pointer from the network layer
  // would reach the caller unchanged.
  co_return co_await WebRequest::PostAsync<ApplyPurchaseStatus>(CreateUrl("ApplyPurchaseProduct"),
                                                                &form, kTimeout);
}

OrvessaController::Reply<CoinExchangeMpo> OrvessaController::ExhangeCoinToItem(Text generate_id,
                                                                               std::int32_t id) {
  // The string is the endpoint's name on the wire. Renaming the method leaves the request alone,
  // but editing the string posts to a different URL.
  return PostForAccount<CoinExchangeMpo>(
      "ExhangeCoinToItem", FormFields{{"generate_id", generate_id}, {"id", ToFormText(id)}},
      &CoinExchangeMpo::userDto);
}

OrvessaController::Reply<UserDataMpo> OrvessaController::StartSpecialBundleSale(Text generate_id) {
  return PostForAccount<UserDataMpo>(
      "StartSpecialBundleSale", FormFields{{"generate_id", generate_id}}, &UserDataMpo::userdata);
}

OrvessaController::Reply<RouletteMpo> OrvessaController::PlayRoulette(Text generate_id) {
  return PostForAccount<RouletteMpo>("PlayRoulette", FormFields{{"generate_id", generate_id}},
                                     &RouletteMpo::userDto);
}

engine::Task<> OrvessaController::DeleteAccount(Text generate_id) {
  FormFields form{{"generate_id", generate_id}};
  // Completing without an exception is the only sign of success, as the checked reply is not
  // returned.
  co_await PostAsync<MessagePackObjectBase>(CreateUrl("DeleteAccount"), &form);
}

}  // namespace Orvessa
