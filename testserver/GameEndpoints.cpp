#include "testserver/GameEndpoints.h"

#include <algorithm>
#include <set>
#include <string>

#include "records/item/ItemConfig.h"
#include "records/testing/MasterData.h"
#include "testserver/AccountSession.h"
#include "testserver/RecordText.h"
#include "testserver/ShopEndpoints.h"

namespace testserver {
namespace {

using namespace Orvessa;

constexpr int kRivalCount = 3;      // every game is played against three rivals
constexpr int kMaxMarksACard = 24;  // every square but the free centre
constexpr int kCardSlots = 4;
constexpr std::int32_t kTicketsFirstPlace = 100;  // bingo coins for place 1, 10 fewer a place after
constexpr std::int32_t kTicketsStep = 10;
constexpr std::int32_t kDuplicatePieceCoins = 10;
// The tutorial always wins the first piece of stage 1. The client shows it on its own, so the
// reply's rewards do not name it; the account collects it all the same.

// A refused report or start: the client shows its failure dialog.
[[noreturn]] void Refuse(const std::string& why) { throw HttpRefusal(409, why); }

wire::List<RivalDto> Rivals(int count) {
  static constexpr const char* kNames[] = {"Mika", "Sora", "Kenta", "Yui",
                                           "Ren",  "Hana", "Taro",  "Aoi"};
  wire::List<RivalDto> rivals{std::in_place};
  for (int i = 0; i < count; ++i) {
    auto rival = std::make_shared<RivalDto>();
    rival->name = kNames[i % 8];
    rival->icon = std::to_string(1 + i % 3) + "_" + std::to_string(1 + i % 9);
    rivals->push_back(rival);
  }
  return rivals;
}

MstStageDto StageOf(std::int32_t stageId) {
  const auto stages = fixtures::Stages();
  for (const auto& stage : *stages) {
    if (stage->stage_id == stageId) return *stage;
  }
  Refuse("no stage " + std::to_string(stageId));
}

// Takes the price from the free bingo coins first, then the bought ones.
void Charge(UserDto& user, std::int32_t price) {
  if (user.GetTotalTicket() < price) Refuse("not enough bingo coins");
  const std::int32_t fromFree = std::min(user.free_ticket, price);
  user.free_ticket -= fromFree;
  user.ticket -= price - fromFree;
}

GamePlayHstMpo OpenPlay(ServerState& state, AccountSession& account, std::int32_t cards,
                        bool isTutorial) {
  GamePlayHstMpo reply;
  reply.id =
      state.games.Open(account.Stored().accountId, account.User().current_stage, cards, isTutorial);
  account.Save();
  reply.userDto = account.Shared();
  return reply;
}

// Everything a report must hold to be rewarded; the reason it cannot be, or empty.
std::string FaultOf(const GameDataMpo& report, const PlayHistory& history, const UserDto& user) {
  if (report.card_count != history.cardCount) return "card count differs from the game's";
  if ((report.tutorial == 1) != history.isTutorial) return "kind differs from the game's";
  if (!report.used_items || report.used_items->size() != ItemConfig::kItemCount)
    return "used items malformed";
  for (std::size_t k = 0; k < ItemConfig::kItemCount; ++k) {
    const std::int32_t used = (*report.used_items)[k];
    if (used < 0 || used > user.GetTotalItem(static_cast<int>(k)))
      return "more items used than owned";
  }
  if (!report.cardDtos || report.cardDtos->size() != kCardSlots) return "not four card slots";
  const std::int32_t maxPlace =
      history.cardCount + kRivalCount * StageOf(history.stageId).rivals_card_max;
  std::set<std::int32_t> places;
  for (int slot = 0; slot < kCardSlots; ++slot) {
    const auto& card = (*report.cardDtos)[static_cast<std::size_t>(slot)];
    if (!card || !card->marks) return "card slot malformed";
    const bool isPlayed = slot < history.cardCount;
    if (!isPlayed && (!card->marks->empty() || card->place != 0 || card->bingo != 0))
      return "an unplayed slot played";
    if (card->marks->size() > kMaxMarksACard) return "too many marks";
    if ((card->place > 0) != (card->bingo == 1) || (card->bingo != 0 && card->bingo != 1))
      return "a place without a bingo";
    if (card->place == 0) continue;
    if (card->place < 0 || card->place > maxPlace) return "place out of range";
    if (!places.insert(card->place).second) return "two cards in one place";
  }
  return "";
}

template <class Row, class Type>
std::int32_t NumOf(const wire::List<Row>& rows, Type type, std::int32_t id) {
  for (const auto& row : *rows) {
    if (row->type == type && row->id == id) return row->num;
  }
  return 0;
}

template <class Row, class Type>
void AddGain(wire::List<Row>& gains, Type type, std::int32_t id, std::int32_t num) {
  if (num <= 0) return;
  auto row = std::make_shared<Row>();
  row->type = type;
  row->id = id;
  row->num = num;
  gains->push_back(std::move(row));
}

// Adds a piece to the account's collection of its current stage; false when it holds it already.
bool Collect(UserDto& user, std::int32_t pieceId) {
  const std::vector<std::int32_t> pieces = user.GetCollectionList();
  if (std::find(pieces.begin(), pieces.end(), pieceId) != pieces.end()) return false;
  const std::string& held = user.current_collection.value_or("");
  user.current_collection = held + (held.empty() ? "" : "_") + std::to_string(pieceId);
  return true;
}

// What one report earns, from the master gains: per mark and per bingo, per place, the bingo
// coins of each place, and a collection piece of the stage for each place taken (the tutorial's
// piece is its own). A piece is new when the account's collection does not hold it yet; the copy
// `collected` shows what the report's earlier places added.
ResultRewardDto RewardOf(const GameDataMpo& report, const PlayHistory& history,
                         const UserDto& user) {
  using ExpCard = GetExpDtoIdType::CardTypeID;
  using CoinCard = GetCoinDtoIdType::CardTypeID;
  const auto expRows = fixtures::ExpGains();
  const auto coinRows = fixtures::CoinGains();
  const MstStageDto stage = StageOf(history.stageId);
  UserDto collected = user;
  ResultRewardDto reward;
  reward.get_tickets.emplace();
  reward.getExpDtos.emplace();
  reward.getCoinDtos.emplace();
  std::int32_t marks = 0;
  std::int32_t bingos = 0;
  for (const auto& card : *report.cardDtos) {
    marks += static_cast<std::int32_t>(card->marks->size());
    bingos += card->bingo;
  }
  AddGain(reward.getExpDtos, GetExpDtoType::Card, static_cast<std::int32_t>(ExpCard::Mark),
          marks * NumOf(expRows, GetExpDtoType::Card, static_cast<std::int32_t>(ExpCard::Mark)));
  AddGain(reward.getExpDtos, GetExpDtoType::Card, static_cast<std::int32_t>(ExpCard::Bingo),
          bingos * NumOf(expRows, GetExpDtoType::Card, static_cast<std::int32_t>(ExpCard::Bingo)));
  AddGain(reward.getCoinDtos, GetCoinDtoType::Card, static_cast<std::int32_t>(CoinCard::Mark),
          marks * NumOf(coinRows, GetCoinDtoType::Card, static_cast<std::int32_t>(CoinCard::Mark)));
  AddGain(
      reward.getCoinDtos, GetCoinDtoType::Card, static_cast<std::int32_t>(CoinCard::Bingo),
      bingos * NumOf(coinRows, GetCoinDtoType::Card, static_cast<std::int32_t>(CoinCard::Bingo)));
  for (const auto& card : *report.cardDtos) {
    if (card->place == 0) continue;
    AddGain(reward.getExpDtos, GetExpDtoType::Place, card->place,
            NumOf(expRows, GetExpDtoType::Place, card->place));
    AddGain(reward.getCoinDtos, GetCoinDtoType::Place, card->place,
            NumOf(coinRows, GetCoinDtoType::Place, card->place));
    reward.get_tickets->Set(card->place,
                            std::max(0, kTicketsFirstPlace - kTicketsStep * (card->place - 1)));
    if (history.isTutorial) continue;
    auto piece = std::make_shared<CollectionRewardDetailDto>();
    // Chosen by the account's own play count, so that two accounts alike earn alike.
    piece->get_collection_id =
        1 + (user.play_count + card->place) % std::max(1, stage.collection_num);
    piece->new_collection = Collect(collected, piece->get_collection_id);
    if (!piece->new_collection) {
      piece->return_coin = kDuplicatePieceCoins;
      piece->return_type = static_cast<std::int32_t>(UserAssetsTypeGroupByTier::Coin);
    }
    auto won = std::make_shared<CollectionRewardDto>();
    won->rank = card->place;
    won->collectionRewardDetailDtos->push_back(std::move(piece));
    reward.collectionRewardDtos->push_back(std::move(won));
  }
  return reward;
}

template <class Row>
std::int32_t SumOf(const wire::List<Row>& rows) {
  std::int32_t sum = 0;
  for (const auto& row : *rows) sum += row->num;
  return sum;
}

// The account after the report: the used items spent (free ones first), the gains granted (the
// bingo coins won saved in the piggy bank as well), the new pieces collected (the tutorial's
// piece included), the totals counted, and each level the new experience reaches granted its
// reward (added to `reward`, which is stored with the history and so granted once).
void Grant(UserDto& user, const GameDataMpo& report, ResultRewardDto& reward) {
  for (std::size_t k = 0; k < ItemConfig::kItemCount; ++k) {
    std::int32_t used = (*report.used_items)[k];
    const std::int32_t fromFree = std::min((*user.free_item_list)[k], used);
    (*user.free_item_list)[k] -= fromFree;
    (*user.paid_item_list)[k] -= used - fromFree;
  }
  user.current_exp += SumOf(reward.getExpDtos);
  user.coin += SumOf(reward.getCoinDtos);
  for (const auto& [place, tickets] : *reward.get_tickets) {
    user.free_ticket += tickets;
    user.bank_volume += tickets;  // the piggy bank saves as many as the game won
  }
  for (const auto& won : *reward.collectionRewardDtos) {
    for (const auto& piece : *won->collectionRewardDetailDtos) {
      user.coin += piece->return_coin;
      if (piece->new_collection) Collect(user, piece->get_collection_id);
    }
  }
  if (report.tutorial == 1) Collect(user, kTutorialPiece);
  for (const auto& card : *report.cardDtos) user.total_bingo += card->bingo;
  user.total_card += report.card_count;
  user.play_count += 1;
  user.play_time += std::max(0, report.total_time);
  reward.expLevelUpRewardDtos = fixtures::LevelUp(user);
}

// A server without items: the level-ups of `reward` bring none, and the account holds none.
void TakeLevelUpItems(UserDto& user, ResultRewardDto& reward) {
  for (const auto& level : *reward.expLevelUpRewardDtos)
    level->get_item = ItemConfig::ZeroPerItem();
  user.free_item_list = ItemConfig::ZeroPerItem();
  user.paid_item_list = ItemConfig::ZeroPerItem();
}

// The history a report names, when it belongs to the account.
PlayHistory HistoryOf(ServerState& state, const GameDataMpo& report,
                      const AccountSession& account) {
  const std::optional<PlayHistory> history = state.games.Find(report.history_id);
  if (!history || history->accountId != account.Stored().accountId)
    Refuse("no such game of this account");
  return *history;
}

}  // namespace

RivalMpo GetRival(ServerState& state, const Call& call) {
  AccountSession::Of(state.accounts, call);
  const int cards = call.RequireInt("card_num");
  if (cards < 1 || cards > kCardSlots) throw HttpRefusal(400, "card_num out of range");
  RivalMpo reply;
  reply.raivalList = Rivals(kRivalCount);
  return reply;
}

GamePlayHstMpo StartGame(ServerState& state, const Call& call) {
  for (const char* key : {"movie", "daub_alert", "unlimited_bingo_coin", "unlimited_item_grade"})
    call.RequireInt(key);
  const int cards = call.RequireInt("card_num");
  if (cards < 1 || cards > kCardSlots) throw HttpRefusal(400, "card_num out of range");
  AccountSession account = AccountSession::Of(state.accounts, call);
  // The boost is the account's to have, whatever the request says.
  if (!account.User().IsUltimitedTicketOn(Now()))
    Charge(account.User(), StageOf(account.User().current_stage).price * cards);
  return OpenPlay(state, account, cards, false);
}

GamePlayHstMpo StartTutorialGame(ServerState& state, const Call& call) {
  AccountSession account = AccountSession::Of(state.accounts, call);
  return OpenPlay(state, account, 1, true);
}

GameResultMpo GetResultReward(ServerState& state, const Call& call) {
  const GameDataMpo report = DecodeBody<GameDataMpo>(call);
  AccountSession account(state.accounts, report.generate_id.value_or(""));
  const PlayHistory history = HistoryOf(state, report, account);
  GameResultMpo reply;
  reply.now_datetime = Now();
  if (history.state == PlayState::Rewarded && report.retry == 1) {
    // The first answer was lost on the way: the same reward again, granted once.
    reply.rewardDto = Decode<ResultRewardDto>(history.reward);
    reply.userdata = account.Shared();
    return reply;
  }
  if (history.state != PlayState::Open) Refuse("the game has been reported already");
  if (const std::string fault = FaultOf(report, history, account.User()); !fault.empty())
    Refuse("report refused: " + fault);
  ResultRewardDto reward = RewardOf(report, history, account.User());
  RollBankWeek(state, account);  // a game after the weekly reset fills an empty jar
  Grant(account.User(), report, reward);
  if (state.isWithoutItems) TakeLevelUpItems(account.User(), reward);
  if (!state.games.Reward(history.id, Encode(reward))) Refuse("the game has been reported already");
  account.Save();
  reply.rewardDto = std::make_shared<ResultRewardDto>(reward);
  reply.userdata = account.Shared();
  return reply;
}

UserDataMpo RetireGame(ServerState& state, const Call& call) {
  const GameDataMpo report = DecodeBody<GameDataMpo>(call);
  AccountSession account(state.accounts, report.generate_id.value_or(""));
  const PlayHistory history = HistoryOf(state, report, account);
  // Retired already: the first answer was lost on the way; the account as it is.
  if (history.state == PlayState::Retired) return account.UserData();
  if (!state.games.Retire(history.id)) Refuse("the game is over already");
  return account.UserData();
}

}  // namespace testserver
