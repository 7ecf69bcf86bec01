/*
 * Assembles whole server replies from the master data fixtures and one canned account, so the
 * figures in different replies agree. Most builders take a fresh account from Account and then
 * adjust it: NewAccount clears its history, while the exchange and game builders apply what the
 * request costs or earns. No account object is shared between calls, so a test may change one
 * reply without touching another. GameReport and GameResultReply work as a pair: the second counts
 * the marks, places and used items of the first and pays for them at the rates of the master data.
 */
#include "records/testing/CannedReplies.h"

#include "records/item/ItemConfig.h"
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductId.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace Orvessa::fixtures {
namespace {

// Builds the level table up to `level` and reads its last row, so `level` must be at least 1.
// Level 1 gives 0 and level 3 gives 220.
std::int32_t ExpRequired(std::int32_t level) {
  const auto levels = Levels(level);
  return levels->back()->exp_required;
}

// The list must not be nil and must hold no nil rows. Callers pass a temporary list; the returned
// pointer keeps the row alive after that list is gone. An id without a row throws, so a mistyped
// id in a test shows up at once.
template <class R>
wire::Ptr<R> FindById(const wire::List<R>& rows, std::int32_t id) {
  const auto found =
      std::find_if(rows->begin(), rows->end(), [id](const auto& row) { return row->id == id; });
  if (found == rows->end())
    throw std::invalid_argument("no canned row with id " + std::to_string(id));
  return *found;
}

}  // namespace

wire::Ptr<UserDto> Account(const AccountShape& shape) {
  auto user = std::make_shared<UserDto>();
  const wire::DateTime now = ServerNow();
  user->platform = 1;
  user->generate_id = std::string(kGenerateId);
  user->public_id = std::string(kPublicId);
  user->language = "ja";
  user->name = "ゲスト";
  user->insert_datetime = now.AddDays(-40);
  user->insert_date = user->insert_datetime.Date();
  user->update_datetime = now.AddMinutes(-5);
  user->update_date = user->update_datetime.Date();
  user->app_ver = "1.4.2";
  user->model = "Pixel 7";
  user->icon = "1_3";
  // For the default shape, level 12 starts at 2200 experience and level 13 at 2520, so current_exp
  // below becomes 2360.
  user->level = shape.level;
  // Halfway between this level and the next.
  user->current_exp = (ExpRequired(shape.level) + ExpRequired(shape.level + 1)) / 2;
  user->ticket = shape.ticket;
  user->free_ticket = shape.free_ticket;
  user->paid_item_list = std::vector<std::int32_t>{2, 0, 1, 0, 0, 1, 0, 0, 0};
  // Holds one count per item kind, at item id minus one. CoinExchangeReply and LevelUp add to this
  // list by index up to ItemConfig::kItemCount, so it must be present and keep its full length.
  user->free_item_list = std::vector<std::int32_t>{5, 3, 2, 2, 1, 1, 0, 1, 0};
  user->last_login_bonus_date = now.AddDays(-1);
  // The lifetime totals scale with the level to stay plausible together: level 12 gives 96 bingos,
  // 252 cards and a play_count of 24.
  user->total_bingo = 8 * shape.level;
  user->total_card = 21 * shape.level;
  user->tutorial = 1;
  user->total_login_count = 38;
  user->debug = shape.debug;
  user->coin = shape.coin;
  user->current_stage = shape.current_stage;
  user->current_collection = shape.current_collection;
  user->bank_volume = 1250;
  user->free_roulette_play = 0;
  user->play_time = 3600 * shape.level;
  user->play_count = 2 * shape.level;
  return user;
}

wire::Ptr<UserDto> NewAccount() {
  // Starts from Account to share the identifiers and device fields, then overwrites whatever tells
  // of past play. A field that Account fills with such a value needs a reset here too.
  AccountShape shape;
  shape.level = 1;
  shape.current_stage = 1;
  shape.ticket = 0;
  shape.free_ticket = 100;
  shape.coin = 0;
  auto user = Account(shape);
  // Account has put this at 50, halfway between level 1 at 0 and level 2 at 100.
  user->current_exp = 0;
  user->current_collection.reset();
  user->paid_item_list = ItemConfig::ZeroPerItem();
  user->free_item_list = std::vector<std::int32_t>{3, 3, 0, 0, 0, 0, 0, 0, 0};
  user->insert_datetime = ServerNow();
  user->insert_date = ServerNow().Date();
  user->last_login_bonus_date = wire::DateTime::MinValue;
  user->tutorial = 0;
  user->total_bingo = 0;
  user->total_card = 0;
  user->total_login_count = 1;
  user->bank_volume = 0;
  user->play_time = 0;
  user->play_count = 0;
  return user;
}

HomeShape LargeHomeShape() {
  HomeShape shape;
  // The account must lie within the tables sent with it: level 180 of 500 levels and stage 45 of
  // 60 stages. HomeReply does not check this for a shape.
  shape.account.level = 180;
  shape.account.current_stage = 45;
  shape.stages = 60;
  shape.levels = 500;
  shape.news = 250;
  shape.presents = 600;
  shape.withMessage = true;
  return shape;
}

HomeMpo HomeReply(const HomeShape& shape) {
  HomeMpo home;
  home.userDto = Account(shape.account);
  home.loginBonusDto = LoginBonus(shape.bonusIndex, shape.canReceiveBonus);
  home.presentDtos = Presents(shape.presents, std::string(kGenerateId));
  if (shape.withMessage) {
    home.messageDto = std::make_shared<MessageDto>();
    home.messageDto->id = 17;
    home.messageDto->title = "運営からのお知らせ";
    home.messageDto->description =
        "いつもご利用ありがとうございます。お詫びのビンゴコインをお送りしました。";
  }
  home.newsDtos = News(shape.news);
  home.saleDtos = SaleItems();
  home.mstStageDtos = Stages(shape.stages);
  home.mst_push_notification = Notifications();
  home.mst_level = Levels(shape.levels);
  home.mst_get_coin = CoinGains();
  home.mst_get_exp = ExpGains();
  home.mst_coinExchangeDtos = CoinExchanges();
  if (shape.withAd) home.adMpo = AdConfig();
  home.now_datetime = ServerNow();
  home.new_stage_added = 0;
  home.bank_limit = kBankLimit;
  // Date() drops the noon of ServerNow before the days are added, so the reset falls on a
  // midnight.
  home.next_bank_reset_datetime = ServerNow().Date().AddDays(7);
  home.rouletteDataMpos = RoulettePrizes();
  home.free_roulette_limit = kFreeRouletteLimit;
  home.paid_roulette_sell_limit = kPaidRouletteSellLimit;
  home.mst_unlimitedItem = UnlimitedItems();
  home.purchasedSaleItemDtos = PurchasedSaleItems();
  return home;
}

LoginMpo LoginReply(const AccountShape& account) {
  LoginMpo login;
  login.userDto = Account(account);
  login.now_datetime = ServerNow();
  login.mst_get_coin = CoinGains();
  login.mst_get_exp = ExpGains();
  login.mstStageDtos = Stages();
  login.mst_level = Levels();
  return login;
}

wire::Bytes LoginReplyOfRows(std::uint32_t rows, std::uint8_t row) {
  wire::Bytes bytes;
  wire::Writer writer(bytes);
  // The header announces as many elements as the schema has, and the writes below supply them one
  // by one in key order. A field added to LoginMpo needs its own write here, or the array ends too
  // early.
  writer.ArrayHeader(LoginMpo::kSchema.kElementCount);
  writer.Nil();  // error
  writer.Nil();  // userDto
  writer.Nil();  // updateDto
  writer.Timestamp(ServerNow());
  writer.Nil();              // mst_get_coin
  writer.Nil();              // mst_get_exp
  writer.ArrayHeader(rows);  // mstStageDtos
  // Each row is a complete one-byte element, so filling the buffer directly yields exactly the
  // number of elements announced above. The writer works on this same buffer, and its last Nil has
  // to land after the rows.
  bytes.insert(bytes.end(), rows, row);
  writer.Nil();  // mst_level
  return bytes;
}

LoginMpo RegisterReply() {
  LoginMpo login = LoginReply();
  login.userDto = NewAccount();
  return login;
}

UserDataMpo UserDataReply(const AccountShape& account) {
  UserDataMpo reply;
  reply.userdata = Account(account);
  reply.now_datetime = ServerNow();
  reply.purchasedSaleItemDtos = PurchasedSaleItems();
  return reply;
}

PresentMpo PresentReply(const AccountShape& account, int presents) {
  PresentMpo reply;
  reply.presentList = Presents(presents, std::string(kGenerateId));
  reply.userdata = Account(account);
  return reply;
}

ProductsMpo ProductsReply() {
  ProductsMpo reply;
  reply.ProductInfoes = Products();
  return reply;
}

// Prize ids run from 1 to 16, the first eight on the free wheel and the rest on the paid one. Any
// other id throws from FindById.
RouletteMpo RouletteReply(std::int32_t prizeId, const AccountShape& account) {
  RouletteMpo reply;
  reply.userDto = Account(account);
  reply.userDto->free_roulette_play = 1;
  reply.get_item = FindById(RoulettePrizes(), prizeId);
  return reply;
}

CoinExchangeMpo CoinExchangeReply(std::int32_t offerId, const AccountShape& account) {
  // Looked up first, so an unknown offer throws before a reply is built. Offer 3 costs 450 coins
  // for five items: the default account goes from 1450 coins to 1000, and its first five free item
  // counts rise by one each.
  const auto offer = FindById(CoinExchanges(), offerId);
  CoinExchangeMpo reply;
  reply.userDto = Account(account);
  reply.userDto->coin = std::max(0, reply.userDto->coin - offer->price);
  // The server draws the items; the canned draw puts them all on the first item kinds.
  std::vector<std::int32_t> items(ItemConfig::kItemCount, 0);
  // Deals the items round the kinds in turn. The offer of 20 over nine kinds gives three each of
  // the first two and two each of the others.
  for (std::int32_t i = 0; i < offer->volume; ++i) {
    ++items[static_cast<std::size_t>(i) % items.size()];
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    (*reply.userDto->free_item_list)[i] += items[i];
  }
  // Moved only now, because the loop above still reads the counts.
  reply.total_get_item = std::move(items);
  return reply;
}

QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo ApplyPurchaseReply(ProductId product,
                                                                     bool processed) {
  // Products() lists its rows in ProductId order, so value minus one is the row. `product` must be
  // one of the named enumerators, since the subscript is not checked.
  const auto row = (*Products())[static_cast<std::size_t>(product) - 1];
  QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo reply;
  reply.Set(*row);
  reply.SetIsVerifyReceiptResult(true);
  reply.SetPurchaseCode(0);
  reply.SetIsProcessPurchaseResult(processed);
  std::vector<std::int32_t> items(ItemConfig::kItemCount, 0);
  if (product == ProductId::Item_1 || product == ProductId::Item_2 ||
      product == ProductId::Item_3) {
    // The whole volume goes to the first item kind, 8 of it for Item_2. Every other product leaves
    // the list at zeros, but still at full length.
    items[0] = row->volume;
  }
  reply.SetGachaTotalGetItem(std::move(items));
  return reply;
}

namespace {
// Spells the type of the empty list that GameResultReply falls back on when a report has a nil
// list.
template <class R>
using Rows = std::vector<wire::Ptr<R>>;
}  // namespace

GeneralJson GeneralReply() {
  GeneralJson reply;
  auto tutorials = std::make_shared<GeneralDto>();
  tutorials->id = 1;
  tutorials->active = true;
  tutorials->int1 = 1;  // change-icon tutorial on
  tutorials->int2 = 1;  // change-name tutorial on
  // The validity period spans ServerNow on both sides, so the entry is current at the time the
  // replies carry.
  tutorials->start = ServerNow().AddDays(-100);
  tutorials->end = ServerNow().AddYears(5);
  reply.generalList = std::vector{tutorials};
  auto terms = std::make_shared<LegalTextDto>();
  terms->id = 1;
  terms->platform = 1;
  terms->ver = 3;
  terms->text_jp =
      "{0} 利用規約\n第1条（適用）本規約は、本サービスの利用に関する条件を定めるものです。";
  terms->text_en =
      "{0} Terms of Service\nArticle 1 (Scope) These terms govern the use of the service.";
  reply.legalTextList = std::vector{terms};
  return reply;
}

GamePlayHstMpo GameStartReply(std::int32_t historyId, std::int32_t cardCount,
                              const AccountShape& account) {
  GamePlayHstMpo reply;
  reply.id = historyId;
  reply.userDto = Account(account);
  // The wanted stage is the last row of a table built up to it, so the number must be at least 1:
  // an empty table has no last row.
  const std::int32_t stageId = std::max(account.current_stage, 1);
  const auto stage = Stages(stageId)->back();
  const std::int32_t price = stage->price * cardCount;
  // The server takes free bingo coins first.
  const std::int32_t fromFree = std::min(price, reply.userDto->free_ticket);
  // Four cards on stage 1 cost 400. The default account pays 380 from free_ticket, which drops to
  // 0, and the remaining 20 from ticket, which drops from 120 to 100.
  reply.userDto->free_ticket -= fromFree;
  reply.userDto->ticket = std::max(0, reply.userDto->ticket - (price - fromFree));
  return reply;
}

RivalMpo RivalReply(int count) {
  static constexpr std::array<const char*, 8> kNames{"さくら", "Leo",  "はると", "Mia",
                                                     "ゆい",   "Noah", "そら",   "Emma"};
  RivalMpo reply;
  reply.raivalList.emplace();
  for (int i = 0; i < count; ++i) {
    auto rival = std::make_shared<RivalDto>();
    rival->name = std::string(kNames[static_cast<std::size_t>(i) % kNames.size()]);
    // The two parts cycle with periods 5 and 8, so an icon comes back only after 40 rivals, while
    // names repeat after eight.
    rival->icon = std::to_string(1 + i % 5) + "_" + std::to_string(1 + i % 8);
    reply.raivalList->push_back(std::move(rival));
  }
  return reply;
}

GameDataMpo GameReport(const std::vector<std::int32_t>& places, std::int32_t historyId,
                       std::int32_t marksPerCard) {
  GameDataMpo report;
  report.generate_id = std::string(kGenerateId);
  report.used_items = std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0};
  report.card_count = static_cast<std::int32_t>(places.size());
  report.cardDtos.emplace();
  // The list has four cards whatever the number of places. Two places give a card_count of 2, two
  // filled cards and two with an empty but present mark list. `places` should hold at most four
  // entries, since card_count is taken from its size.
  for (std::size_t slot = 0; slot < 4; ++slot) {
    auto card = std::make_shared<CardDto>();
    card->marks.emplace();
    if (slot < places.size()) {
      card->place = places[slot];
      card->bingo = places[slot] > 0 ? 1 : 0;
      for (std::int32_t m = 0; m < marksPerCard; ++m) {
        auto mark = std::make_shared<BingoMarkDto>();
        mark->markType = slot == 0 && m < 2 ? MarkType::Exp : MarkType::Normal;
        card->marks->push_back(std::move(mark));
      }
    }
    report.cardDtos->push_back(std::move(card));
  }
  report.app_ver = "1.4.2";
  report.total_time = 372;
  report.current_total_bingo = Account()->total_bingo;
  report.history_id = historyId;
  return report;
}

// Counts the report first, turns the counts into reward rows while summing them, and finally
// applies the sums to a fresh account. The account and the rows therefore come from the same
// numbers.
GameResultMpo GameResultReply(const GameDataMpo& report, const AccountShape& account) {
  std::int32_t marks = 0, expMarks = 0, coinMarks = 0, bingos = 0, usedItems = 0;
  std::vector<std::int32_t> places;
  for (const auto& card : report.cardDtos.value_or(Rows<CardDto>{})) {
    if (!card) continue;
    bingos += card->bingo;
    // Place 0 stands for a card without a bingo and earns no place reward.
    if (card->place > 0) places.push_back(card->place);
    for (const auto& mark : card->marks.value_or(Rows<BingoMarkDto>{})) {
      // A nil mark still counts as a plain mark; only the type tests below need the object.
      ++marks;
      expMarks += mark && mark->markType == MarkType::Exp ? 1 : 0;
      coinMarks += mark && mark->markType == MarkType::Coin ? 1 : 0;
    }
  }
  for (const std::int32_t used : report.used_items.value_or(std::vector<std::int32_t>{}))
    usedItems += used;

  auto reward = std::make_shared<ResultRewardDto>();
  reward->get_tickets.emplace();
  reward->getExpDtos.emplace();
  reward->getCoinDtos.emplace();
  // Returns the amount it has just recorded, so the totals below are by construction the sums of
  // the rows sent. The coin helper works alike.
  auto exp = [&](GetExpDtoType type, std::int32_t id, std::int32_t num) {
    auto row = std::make_shared<MstGetExpDto>();
    row->type = type;
    row->id = id;
    row->num = num;
    reward->getExpDtos->push_back(row);
    return num;
  };
  auto coin = [&](GetCoinDtoType type, std::int32_t id, std::int32_t num) {
    auto row = std::make_shared<GetCoinDto>();
    row->type = type;
    row->id = id;
    row->num = num;
    reward->getCoinDtos->push_back(row);
    return num;
  };
  // The rates repeat those of ExpGains and must change with them. One card in place 1 with
  // GameReport's defaults has 12 marks, two of them exp, one bingo and three used items: 24 + 20 +
  // 20 + 9 = 73, and the place adds 100. C++ leaves the order of calls within a sum open, so find
  // rows by type and id, not by position.
  std::int32_t gainedExp =
      exp(GetExpDtoType::Card, 1, 2 * marks) + exp(GetExpDtoType::Card, 2, 20 * bingos) +
      exp(GetExpDtoType::Item, 1, 10 * expMarks) + exp(GetExpDtoType::Item, 2, 3 * usedItems);
  std::int32_t gainedCoins = coin(GetCoinDtoType::Card, 1, marks) +
                             coin(GetCoinDtoType::Card, 2, 10 * bingos) +
                             coin(GetCoinDtoType::Item, 1, 5 * coinMarks);
  std::int32_t gainedTickets = 0;
  for (const std::int32_t place : places) {
    // Place 1 earns 100 and place 10 earns 10. The gain tables stop at place 10, and the floor
    // keeps any later place at that last amount; coins below follow the same pattern from 50 down
    // to 5.
    const std::int32_t tickets = std::max(10, 100 - 10 * (place - 1));
    reward->get_tickets->Set(place, tickets);
    gainedTickets += tickets;
    gainedExp += exp(GetExpDtoType::Place, place, std::max(10, 100 - 10 * (place - 1)));
    gainedCoins += coin(GetCoinDtoType::Place, place, std::max(5, 50 - 5 * (place - 1)));
    auto piece = std::make_shared<CollectionRewardDetailDto>();
    piece->id = place;
    // Odd places give a new piece and even ones a return of 30 coins, so a report with places 1
    // and 2 covers both forms.
    piece->new_collection = place % 2 == 1;
    piece->get_collection_id = 1 + place % 8;
    if (!piece->new_collection) {
      piece->return_type = static_cast<std::int32_t>(UserAssetsTypeGroupByTier::Coin);
      piece->return_coin = 30;
    }
    auto rank = std::make_shared<CollectionRewardDto>();
    rank->rank = place;
    rank->collectionRewardDetailDtos->push_back(std::move(piece));
    reward->collectionRewardDtos->push_back(std::move(rank));
  }

  GameResultMpo reply;
  reply.now_datetime = ServerNow();
  reply.userdata = Account(account);
  UserDto& user = *reply.userdata;
  // The gains must be added before LevelUp runs, because it compares current_exp with the table.
  // The default account with the 173 points of the example above reaches 2533, past the 2520 of
  // level 13. LevelUp then raises the level and adds 15 to free_ticket, which ends at 380 + 100 +
  // 15 = 495.
  user.current_exp += gainedExp;
  user.coin += gainedCoins;
  user.free_ticket += gainedTickets;
  user.total_bingo += bingos;
  user.total_card += report.card_count;
  // Level-ups by the level table, each with its reward.
  reward->expLevelUpRewardDtos = LevelUp(user);
  reply.rewardDto = std::move(reward);
  return reply;
}

}  // namespace Orvessa::fixtures
