#include "testserver/AccountEndpoints.h"

#include "records/testing/CannedReplies.h"
#include "records/testing/MasterData.h"
#include "testserver/AccountSession.h"
#include "testserver/GameEndpoints.h"
#include "testserver/RecordText.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace testserver {
namespace {

using namespace Orvessa;
namespace fx = Orvessa::fixtures;

constexpr const char* kAppUpdateSetting = "app_update";
constexpr const char* kGeneralSetting = "general";

// The update information the login replies carry; none while nothing (or an empty text) is set.
wire::Ptr<AppUpdateDto> AppUpdate(AccountStore& store) {
  const std::optional<std::string> stored = store.GeneralSetting(kAppUpdateSetting);
  if (!stored || stored->empty()) return nullptr;
  return Decode<AppUpdateDto>(*stored);
}

// The operator message of --operator-message.
constexpr const char* kWelcomeMessageTitle = "運営からのお知らせ";
constexpr const char* kWelcomeMessageText =
    "ビンゴの世界へようこそ！\nステージのコレクションを集めて、\n次のステージを目指しましょう。\n"
    "毎日のログインボーナスもお忘れなく。";

// A new account as the server's options shape it; false when they leave it as it is.
bool ShapeNewAccount(const ServerState& state, UserDto& user) {
  const NewAccountShape& shape = state.newAccount;
  if (!shape.bingoCoins && !shape.coins && !shape.stage && !shape.isOnePieceShort &&
      !state.isWithoutItems)
    return false;
  if (shape.bingoCoins) user.free_ticket = *shape.bingoCoins;
  if (shape.coins) user.coin = *shape.coins;
  if (shape.stage) user.current_stage = *shape.stage;
  if (shape.isOnePieceShort) {
    const wire::List<MstStageDto> stages = fx::Stages();
    const int pieces = (*stages)[static_cast<std::size_t>(user.current_stage - 1)]->collection_num;
    std::string held;
    for (int piece = 1; piece <= pieces; ++piece) {
      if (piece != kTutorialPiece) held += (held.empty() ? "" : "_") + std::to_string(piece);
    }
    user.current_collection = held;
  }
  if (state.isWithoutItems) {
    user.free_item_list = ItemConfig::ZeroPerItem();
    user.paid_item_list = ItemConfig::ZeroPerItem();
  }
  return true;
}

GeneralJson DefaultGeneral() {
  GeneralJson general;
  auto row = std::make_shared<GeneralDto>();
  row->id = 1;
  row->active = true;
  row->int1 = 1;  // the change-icon tutorial is on
  row->int2 = 1;  // the change-name tutorial is on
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

}  // namespace

bool IsAcceptedName(std::string_view name) {
  if (name.empty() || !utf8::is_valid(name.begin(), name.end())) return false;
  std::size_t length = 0;
  bool isBlank = true;
  for (auto it = name.begin(); it != name.end(); ++length) {
    const std::uint32_t character = utf8::next(it, name.end());
    // The field takes no character that UTF-16 writes as a surrogate pair (emoji and the like).
    if (character > 0xFFFF) return false;
    // The client trims what the player typed and never sends a name of white space only.
    if (character != U' ' && character != 0xA0 && character != 0x3000) isBlank = false;
  }
  return !isBlank && length <= kMaxNameLength;
}

namespace {

// One decimal number of an icon id, without sign or leading zero.
std::optional<int> IconPart(std::string_view text) {
  if (text.empty() || text.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool IsOwnedIcon(const UserDto& user, std::string_view icon) {
  const std::size_t separator = icon.find('_');
  if (separator == std::string_view::npos) return false;
  const std::optional<int> stage = IconPart(icon.substr(0, separator));
  const std::optional<int> piece = IconPart(icon.substr(separator + 1));
  if (!stage || !piece || *stage > user.current_stage) return false;
  if (*stage == user.current_stage) {
    std::vector<std::int32_t> owned;
    try {
      owned = user.GetCollectionList();
    } catch (const std::exception&) {
      return false;  // an unreadable collection owns nothing
    }
    return std::find(owned.begin(), owned.end(), *piece) != owned.end();
  }
  // Every piece of a cleared stage is the player's.
  const wire::List<MstStageDto> stages = fixtures::Stages();
  if (!stages) return false;
  const auto row = std::find_if(stages->begin(), stages->end(),
                                [&](const auto& each) { return each && each->stage_id == *stage; });
  return row != stages->end() && *piece <= (*row)->collection_num;
}

Account RegisterAccount(AccountStore& store, const NewAccount& details, bool isDebug) {
  return store.Register(details, [&](const Account& created) {
    wire::Ptr<UserDto> user = fx::NewAccount();
    user->generate_id = created.generateId;
    user->public_id = created.publicId;
    user->name = details.name;
    user->language = details.language;
    user->app_ver = details.appVer;
    user->model = details.model;
    user->debug = isDebug ? 1 : 0;
    user->insert_datetime = user->update_datetime = Now();
    return Encode(*user);
  });
}

void SetAppUpdate(AccountStore& store, const std::optional<AppUpdateDto>& update) {
  store.SetGeneralSetting(kAppUpdateSetting, update ? Encode(*update) : std::string());
}

void SeedGeneralSettings(AccountStore& store) {
  if (!store.GeneralSetting(kGeneralSetting))
    store.SetGeneralSetting(kGeneralSetting, Encode(DefaultGeneral()));
}

MessagePackObjectBase InsertInstallReferrerHistory(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  state.accounts.AddInstallReferrer(account.Stored().accountId,
                                    {call.Require("referrer"), call.Require("click_datetime"),
                                     call.Require("install_begin_datetime")});
  return MessagePackObjectBase();
}

GeneralJson GetGeneralList(ServerState& state, const Call& call) {
  call.RequireInt("legal_ver");
  return *Decode<GeneralJson>(state.accounts.GeneralSetting(kGeneralSetting).value());
}

LoginMpo UserRegister(ServerState& state, const Call& call) {
  NewAccount details{call.Require("name"), call.Require("language"), call.Require("app_ver"),
                     call.Require("model"), call.RequireBool("level_tester")};
  Account account = RegisterAccount(state.accounts, details);
  LoginMpo reply = fx::RegisterReply();
  reply.userDto = Decode<UserDto>(account.record);
  if (ShapeNewAccount(state, *reply.userDto)) {
    account.record = Encode(*reply.userDto);
    state.accounts.SaveRecord(account.accountId, account.record);
  }
  if (state.newAccount.hasMessage)
    state.inbox.AddMessage(account.accountId, kWelcomeMessageTitle, kWelcomeMessageText);
  reply.updateDto = AppUpdate(state.accounts);
  reply.now_datetime = Now();
  return reply;
}

LoginMpo UserLogin(ServerState& state, const Call& call) {
  const std::string generateId = call.Require("generate_id");
  call.Require("app_ver");
  LoginMpo reply = fx::LoginReply();
  reply.updateDto = AppUpdate(state.accounts);
  reply.now_datetime = Now();
  switch (state.accounts.StateOf(generateId)) {
    case LoginState::Unknown:  // deleted, or never ours: the client starts over as for a move
    case LoginState::Moved:    // moved to another device
      reply.userDto = nullptr;
      break;
    case LoginState::Active: {
      AccountSession account(state.accounts, generateId);
      account.User().total_login_count += 1;
      account.Save();
      reply.userDto = account.Shared();
      break;
    }
  }
  return reply;
}

UserDataMpo GetUserData(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  UserDataMpo reply = account.UserData();
  reply.purchasedSaleItemDtos = state.shop.PurchasedSales(account.Stored().accountId);
  return reply;
}

UserDataMpo TutorialStatus(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const std::int32_t step = call.RequireSignedInt("num");  // negative: the tutorial was skipped
  account.User().tutorial = step;
  state.games.AddTutorialStep(account.Stored().accountId, step);
  account.Save();
  return account.UserData();
}

UserDataMpo UpdateProfile(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  // A field the client leaves out (a none value) keeps what the account has.
  if (const std::optional<std::string> name = call.Field("name")) {
    if (!IsAcceptedName(*name)) throw HttpRefusal(400, "the name field does not take this name");
    account.User().name = *name;
  }
  if (const std::optional<std::string> icon = call.Field("icon")) {
    // The icon the account already shows stays acceptable; a new one must be an owned piece.
    if (*icon != account.User().icon.value_or("") && !IsOwnedIcon(account.User(), *icon))
      throw HttpRefusal(400, "the icon is not one of the account's pieces");
    account.User().icon = *icon;
  }
  account.Save();
  return account.UserData();
}

TakeOverMpo RegisterTakeOver(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  const std::string password = call.Require("user_password");
  if (password.empty()) throw HttpRefusal(400, "empty password");
  TakeOverMpo reply;
  reply.takeover_id = state.accounts.RegisterTransfer(account.Stored().accountId, password);
  return reply;
}

TakeOverMpo ChangePassword(ServerState& state, const Call& call) {
  const std::string newPassword = call.Require("new_password");
  if (newPassword.empty()) throw HttpRefusal(400, "empty password");
  const TransferOutcome outcome =
      state.accounts.ChangePassword(call.Require("takeover_id"), call.Require("old_password"),
                                    newPassword, call.RequireBool("retry"));
  if (outcome.refusal != TransferRefusal::None) return Refuse(outcome.refusal);
  TakeOverMpo reply;
  reply.takeover_id = outcome.takeoverId;
  return reply;
}

TakeOverMpo GetTakeOver(ServerState& state, const Call& call) {
  const TransferOutcome outcome = state.accounts.TakeOver(
      call.Require("takeover_id"), call.Require("user_password"), [](const Account& moved) {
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
}

// A retry after a lost reply finds the account gone and succeeds again.
MessagePackObjectBase DeleteAccount(ServerState& state, const Call& call) {
  state.accounts.Delete(call.Require("generate_id"));
  return MessagePackObjectBase();
}

}  // namespace testserver
