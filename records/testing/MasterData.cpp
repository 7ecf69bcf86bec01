/*
 * Generates the master tables and sample rows of the fixture from formulas and small constant
 * arrays. Most builders go through Rows, which creates each row and passes it with its zero-based
 * index to a fill function; ids, levels and days are then the index plus one. Nothing is random or
 * read from a clock, so repeated calls give equal values in separate objects. Some tables lean on
 * others: LevelUp pays by Levels, sale rows and products take their identifiers from the ProductId
 * table, and dates are offsets from ServerNow.
 */
#include "records/testing/MasterData.h"

#include "records/item/ItemConfig.h"
#include "records/shop/ProductId.h"

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <utility>

namespace Orvessa::fixtures {
namespace {

// The fill function gets a row its constructor has already set up, so it writes only what differs.
// Calls come in index order, which Levels depends on. A count of 0 gives a present, empty list,
// not a nil one; a negative count must not be passed, as it would turn into a huge reservation.
template <class R, class Fill>
wire::List<R> Rows(int count, Fill fill) {
  wire::List<R> rows(std::in_place);
  rows->reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto row = std::make_shared<R>();
    fill(*row, i);
    rows->push_back(std::move(row));
  }
  return rows;
}

// Item ids start at 1, so the pairs {2, 2} and {4, 1} give 0, 2, 0, 1 and zeros after that. An id
// outside the item kinds throws from at(), and the later of two pairs with the same id wins.
std::vector<std::int32_t> ItemCounts(std::initializer_list<std::pair<int, std::int32_t>> byItemId) {
  std::vector<std::int32_t> counts(ItemConfig::kItemCount, 0);
  for (const auto& [itemId, count] : byItemId) {
    counts.at(static_cast<std::size_t>(itemId - 1)) = count;
  }
  return counts;
}

// Makes an owned string of the view, and throws ProductIdNotFound for a value outside the table.
std::string StoreId(ProductId id) { return std::string(ProductIdExtensions::ToStoreId(id)); }

}  // namespace

// A fixed moment, so that replies built at different times still compare equal. Noon keeps small
// offsets, such as the five minutes Account takes off, within the same day.
wire::DateTime ServerNow() {
  return wire::DateTime(2026, 4, 1, 12, 0, 0, engine::DateTimeKind::Utc);
}

// A row depends only on its index and not on the count, so a shorter table is a prefix of a longer
// one. The last row of Stages(n) is stage n, which GameStartReply relies on.
wire::List<MstStageDto> Stages(int count) {
  return Rows<MstStageDto>(count, [](MstStageDto& stage, int i) {
    stage.stage_id = i + 1;
    stage.collection_num = 8 + (i / 5 < 8 ? i / 5 : 8);  // 8 pieces, growing to 16
    // The price rises by 10 every three stages: 10 on stage 3, 20 on stages 4 to 6. Stages 1 and 2
    // get their own price further down.
    stage.price = 10 * (1 + i / 3);
    stage.bingo_limit_percent = 30 + (i % 5) * 5;
    // Player pools of 7 to 10 numbers per column; the rivals' extra numbers fill the column
    // up to 14 or 15, so no column ever needs more than its 15 numbers.
    const std::array<std::int32_t, 5> pools{8 + i % 3, 8 + (i + 1) % 3, 7 + i % 4, 8 + (i + 2) % 3,
                                            9 + i % 2};
    const std::int32_t spare = i % 2;  // numbers of the column that nobody gets
    stage.b_num = pools[0];
    stage.i_num = pools[1];
    stage.n_num = pools[2];
    stage.g_num = pools[3];
    stage.o_num = pools[4];
    // The rivals take what the pool and the spare leave of 15. Stage 3 (i = 2) has pools of 10, 8,
    // 9, 9 and 9 and no spare, so the additions are 5, 7, 6, 6 and 6. A larger pool formula must
    // stay within 15 less the spare, or this goes negative.
    stage.b_cpu_add_num = 15 - pools[0] - spare;
    stage.i_cpu_add_num = 15 - pools[1] - spare;
    stage.n_cpu_add_num = 15 - pools[2] - spare;
    stage.g_cpu_add_num = 15 - pools[3] - spare;
    stage.o_cpu_add_num = 15 - pools[4] - spare;
    stage.rivals_num = 3 + i % 5;
    stage.rivals_card_min = 1;
    stage.rivals_card_max = 2 + i % 3;
    // The first two stages as a new player meets them: 100 bingo coins a card, ten numbers a
    // column and five more for the rivals, one to three rival cards (four on stage 2).
    if (i < 2) {
      // Overrides values set by the formulas above, so this block must come after them. The
      // remaining fields keep their formula values, for example three rivals on stage 1 and four
      // on stage 2.
      stage.price = 100;
      stage.b_num = stage.i_num = stage.n_num = stage.g_num = stage.o_num = 10;
      stage.b_cpu_add_num = stage.i_cpu_add_num = stage.n_cpu_add_num = stage.g_cpu_add_num =
          stage.o_cpu_add_num = 5;
      stage.rivals_card_max = 3 + i;
    }
  });
}

wire::List<MstLevelDto> Levels(int count) {
  // Running total that the fill calls share by reference, which makes exp_required the experience
  // since level 1 and not the step from the level before.
  std::int32_t exp = 0;
  return Rows<MstLevelDto>(count, [&exp](MstLevelDto& row, int i) {
    row.level = i + 1;
    // The first steps are 100, 120 and 140, so levels 1 to 4 require 0, 100, 220 and 360.
    if (i > 0) exp += 100 + 20 * (i - 1);  // each level needs 20 more than the one before
    row.exp_required = exp;
    row.tier.emplace({40, 30, 20, 10});
    // Integer division makes the reward rise every ten levels: 10 up to level 10, 15 for levels 11
    // to 20.
    row.ticket = 10 + 5 * (i / 10);
  });
}

// Changes `user` in place and returns one row for each level gained; the list is empty, not nil,
// when none is. The caller must have added the new experience already, and free_item_list must be
// present with an entry per item kind.
wire::List<ExpLevelUpRewardDto> LevelUp(UserDto& user) {
  wire::List<ExpLevelUpRewardDto> rows(std::in_place);
  // The table needs rows beyond the current level for a rise to be found. From level 90 on it ends
  // ten levels ahead, so one call grants ten levels at most.
  const auto levels = Levels(std::max(user.level + 10, 100));
  for (const auto& level : *levels) {
    // Rows come in ascending order and user.level moves up with each reward, so no level is paid
    // twice. At level 12 with 2533 experience, level 13 (2520) is paid and level 14 (2860) is
    // passed over.
    if (level->level <= user.level || level->exp_required > user.current_exp) continue;
    auto row = std::make_shared<ExpLevelUpRewardDto>();
    row->level = level->level;
    row->get_item = ItemConfig::ZeroPerItem();
    (*row->get_item)[0] = 1;
    (*row->get_item)[1] = 1;
    row->get_ticekt = level->ticket;
    user.free_ticket += row->get_ticekt;
    for (std::size_t k = 0; k < ItemConfig::kItemCount; ++k)
      (*user.free_item_list)[k] += (*row->get_item)[k];
    user.level = level->level;
    rows->push_back(std::move(row));
  }
  return rows;
}

// Gain rows of one shape (coins or experience): the Card and Item sources, then one row per
// finishing place 1 to 10, `placeFirst` for the first place and `placeStep` less for each next.
template <class Row, class Type>
wire::List<Row> GainRows(
    std::initializer_list<std::tuple<Type, std::int32_t, std::int32_t>> sources,
    std::int32_t placeFirst, std::int32_t placeStep) {
  wire::List<Row> rows(std::in_place);
  // Takes the row type's own Type, so the same code fills coin rows and experience rows, which
  // have the same three fields.
  auto add = [&rows](Type type, std::int32_t id, std::int32_t num) {
    auto row = std::make_shared<Row>();
    row->type = type;
    row->id = id;
    row->num = num;
    rows->push_back(std::move(row));
  };
  for (const auto& [type, id, num] : sources) add(type, id, num);
  // With 50 and 5 the places earn 50, 45 and so on down to 5 for place 10. To stay above zero,
  // `placeFirst` must be more than nine times `placeStep`.
  for (std::int32_t place = 1; place <= 10; ++place) {
    add(Type::Place, place, placeFirst - placeStep * (place - 1));
  }
  return rows;
}

// GameResultReply pays at these rates but writes the numbers out itself, so a change here has to
// be made there as well.
wire::List<GetCoinDto> CoinGains() {
  using Card = GetCoinDtoIdType::CardTypeID;
  using Item = GetCoinDtoIdType::ItemTypeID;
  return GainRows<GetCoinDto, GetCoinDtoType>(
      {{GetCoinDtoType::Card, static_cast<std::int32_t>(Card::Mark), 1},
       {GetCoinDtoType::Card, static_cast<std::int32_t>(Card::Bingo), 10},
       {GetCoinDtoType::Item, static_cast<std::int32_t>(Item::CoinItem), 5}},
      50, 5);
}

// Here too GameResultReply repeats the rates: 2 for a mark, 20 for a bingo, 10 for an exp mark and
// 3 for each item used.
wire::List<MstGetExpDto> ExpGains() {
  using Card = GetExpDtoIdType::CardTypeID;
  using Item = GetExpDtoIdType::ItemTypeID;
  return GainRows<MstGetExpDto, GetExpDtoType>(
      {{GetExpDtoType::Card, static_cast<std::int32_t>(Card::Mark), 2},
       {GetExpDtoType::Card, static_cast<std::int32_t>(Card::Bingo), 20},
       {GetExpDtoType::Item, static_cast<std::int32_t>(Item::ExpItem), 10},
       {GetExpDtoType::Item, static_cast<std::int32_t>(Item::UseItem), 3}},
      100, 10);
}

wire::List<MstCoinExchangeDto> CoinExchanges() {
  // The row count must match the length of both arrays, which are read by index. Larger offers are
  // cheaper per item, from 100 coins each down to 76 in the offer of 50. The four tier rates add
  // up to 100.
  return Rows<MstCoinExchangeDto>(6, [](MstCoinExchangeDto& row, int i) {
    constexpr std::array<std::int32_t, 6> kVolume{1, 3, 5, 10, 20, 50};
    constexpr std::array<std::int32_t, 6> kPrice{100, 280, 450, 850, 1600, 3800};
    row.id = i + 1;
    row.volume = kVolume[static_cast<std::size_t>(i)];
    row.price = kPrice[static_cast<std::size_t>(i)];
    row.tier1rate = 5;
    row.tier2rate = 15;
    row.tier3rate = 30;
    row.tier4rate = 50;
  });
}

wire::List<MstNotificationDto> Notifications() {
  struct Text {
    std::int32_t type;
    std::int32_t hours;
    const char* jp;
    const char* en;
    bool debug;
  };
  static constexpr std::array<Text, 8> kRows{{
      {1, 3, "ビンゴコインが貯まっています！", "Your bingo coins are waiting!", false},
      {1, 8, "今日のログインボーナスを受け取ろう！", "Collect today's login bonus!", false},
      {1, 24, "新しいステージが待っています。", "A new stage is waiting for you.", false},
      {1, 48, "ルーレットを回してアイテムをゲット！", "Spin the roulette for free items!", false},
      {1, 72, "しばらく遊んでいませんね。ビンゴしませんか？",
       "It's been a while. Fancy a game of bingo?", false},
      {1, 168, "コレクションを完成させよう！", "Complete your collection!", false},
      {2, 12, "（このお知らせは予約されません）", "(this row is never scheduled)", false},
      {1, 1, "デバッグ通知", "Debug notification", true},
  }};
  // The count comes from the array, so a row added there is sent without further change and ids
  // stay free of gaps.
  return Rows<MstNotificationDto>(static_cast<int>(kRows.size()),
                                  [](MstNotificationDto& row, int i) {
                                    const Text& text = kRows[static_cast<std::size_t>(i)];
                                    row.id = i + 1;
                                    row.type = text.type;
                                    // The table gives hours and the row carries seconds: 3 becomes
                                    // 10800 and 168 becomes 604800.
                                    row.value = text.hours * 3600;
                                    row.message_jp = text.jp;
                                    row.message_en = text.en;
                                    row.version = 1;
                                    row.debug = text.debug;
                                  });
}

wire::List<UnlimitedItem> UnlimitedItems() {
  return Rows<UnlimitedItem>(1, [](UnlimitedItem& row, int) {
    row.id = 1;
    row.tier1_weight = 10;
    row.tier2_weight = 20;
    row.tier3_weight = 30;
    row.tier4_weight = 40;
  });
}

wire::List<MstLoginBonusDto> LoginBonusCycle() {
  return Rows<MstLoginBonusDto>(7, [](MstLoginBonusDto& row, int i) {
    // Days 2, 4 and 6 have no tickets because the switch below gives them items; day 7 has both.
    constexpr std::array<std::int32_t, 7> kTicket{10, 0, 20, 0, 30, 0, 100};
    row.day = i + 1;
    row.ticket = kTicket[static_cast<std::size_t>(i)];
    // The index is zero-based, so case 1 is day 2 and case 6 is day 7.
    switch (i) {
      case 1:
        row.free_item_list = ItemCounts({{1, 2}});
        break;
      case 3:
        row.free_item_list = ItemCounts({{2, 2}, {4, 1}});
        break;
      case 5:
        row.free_item_list = ItemCounts({{6, 1}});
        break;
      case 6:
        row.free_item_list = ItemCounts({{8, 1}, {9, 1}});
        break;
      default:
        break;  // the constructor's nine zeros
    }
  });
}

wire::Ptr<LoginBonusDto> LoginBonus(std::int32_t bonusIndex, bool canReceive) {
  auto bonus = std::make_shared<LoginBonusDto>();
  bonus->mstBonusList = LoginBonusCycle();
  bonus->bonusIndex = bonusIndex;
  bonus->canReceive = canReceive;
  return bonus;
}

wire::List<RouletteDataDto> RoulettePrizes() {
  return Rows<RouletteDataDto>(16, [](RouletteDataDto& row, int i) {
    struct Prize {
      UserAssetsType type;
      std::int32_t volume;
      std::int32_t weight;
    };
    // The weights of each wheel add up to 100, so a weight reads as a percentage. Keep that sum
    // when changing a prize.
    static constexpr std::array<Prize, 8> kFree{{
        {UserAssetsType::Coin, 50, 30},
        {UserAssetsType::Item1, 1, 20},
        {UserAssetsType::Ticket, 5, 20},
        {UserAssetsType::Item2, 1, 10},
        {UserAssetsType::Coin, 100, 10},
        {UserAssetsType::Item4, 1, 5},
        {UserAssetsType::Ticket, 20, 4},
        {UserAssetsType::Item8, 1, 1},
    }};
    static constexpr std::array<Prize, 8> kPaid{{
        {UserAssetsType::Ticket, 50, 30},
        {UserAssetsType::Item3, 3, 20},
        {UserAssetsType::Coin, 500, 15},
        {UserAssetsType::Item5, 2, 12},
        {UserAssetsType::Item6, 1, 10},
        {UserAssetsType::Item7, 1, 7},
        {UserAssetsType::Ticket, 200, 5},
        {UserAssetsType::Item9, 1, 1},
    }};
    const bool paid = i >= 8;
    // Rows 1 to 8 come from the free wheel and 9 to 16 from the paid one. Row 10, for example, is
    // the second paid prize, three of Item3. RouletteReply finds prizes by these ids.
    const Prize& prize = (paid ? kPaid : kFree)[static_cast<std::size_t>(i % 8)];
    row.id = i + 1;
    row.type = prize.type;
    row.volume = prize.volume;
    row.paid = paid ? 1 : 0;
    row.weight = prize.weight;
  });
}

wire::List<SaleItemDto> SaleItems() {
  struct Bundle {
    ProductId product;
    std::int32_t limit;
    std::int32_t ticket, free_ticket, item, free_item;
    std::int32_t unlimitedItemHours, daubHours, unlimitedTicketHours;
  };
  // The ticket and free_ticket amounts equal the volume and bonus of the same products in
  // Products(), so a change to a bundle belongs in both tables.
  static constexpr std::array<Bundle, 4> kBundles{{
      {ProductId::Starterbundle, 1, 300, 300, 5, 5, 24, 24, 24},
      {ProductId::Specialbundle, 0, 1000, 500, 10, 10, 72, 72, 72},
      {ProductId::RookieBundle, 1, 500, 200, 5, 3, 48, 48, 0},
      {ProductId::Stage3ClearBundle, 1, 800, 400, 8, 4, 48, 0, 48},
  }};
  return Rows<SaleItemDto>(static_cast<int>(kBundles.size()), [](SaleItemDto& row, int i) {
    const Bundle& bundle = kBundles[static_cast<std::size_t>(i)];
    row.product_id = StoreId(bundle.product);
    row.type = 1;
    row.limit = bundle.limit;
    // The sale period starts before ServerNow and ends well after it, so every bundle is on sale
    // in the canned replies.
    row.start_date_time = ServerNow().AddDays(-30);
    row.end_date_time = ServerNow().AddDays(335);
    row.ticket = bundle.ticket;
    row.free_ticket = bundle.free_ticket;
    row.item = bundle.item;
    row.free_item = bundle.free_item;
    row.tier1rate = 5;
    row.tier2rate = 15;
    row.tier3rate = 30;
    row.tier4rate = 50;
    row.time_limit = 0;
    // The three boost lengths are passed on in hours, unlike the notification delays, which are
    // converted to seconds.
    row.unlimited_item_time = bundle.unlimitedItemHours;
    row.daub_alert_time = bundle.daubHours;
    row.unlimited_ticket_time = bundle.unlimitedTicketHours;
  });
}

wire::List<ProductDto> Products() {
  struct Product {
    std::int32_t price;
    const char* priceEn;
    std::int32_t volume;
    const char* bonus;
  };
  // In ProductId order.
  static constexpr std::array<Product, ProductIdExtensions::kCount> kProducts{{
      {160, "$0.99", 100, "0"},
      {610, "$4.99", 550, "50"},
      {1220, "$9.99", 1200, "200"},
      {3060, "$24.99", 3300, "700"},
      {250, "$1.99", 3, "0"},
      {610, "$4.99", 8, "2"},
      {1220, "$9.99", 18, "6"},
      {490, "$3.99", 0, "0"},
      {160, "$0.99", 1, "0"},
      {120, "$0.99", 300, "300"},
      {980, "$7.99", 1000, "500"},
      {490, "$3.99", 500, "200"},
      {730, "$5.99", 800, "400"},
  }};
  // ApplyPurchaseReply picks rows by ProductId value minus one, so the order matters. The array
  // accepts fewer initialisers than kCount and fills the rest with zeros and null pointers, so a
  // new product needs its row here as well.
  return Rows<ProductDto>(ProductIdExtensions::kCount, [](ProductDto& row, int i) {
    const Product& product = kProducts[static_cast<std::size_t>(i)];
    // Valid for every index because the enumeration runs from 1 to kCount without a gap, which
    // ProductId.cpp checks at compile time.
    const auto id = static_cast<ProductId>(i + 1);
    row.id = i + 1;
    row.platform = 1;
    row.product_id = StoreId(id);
    row.product_type = 0;  // every product of the game is consumable
    row.price = product.price;
    row.price_en = product.priceEn;
    row.volume = product.volume;
    row.sprite_name = "icon_shop_" + std::to_string(i + 1);
    row.description = product.bonus;
    row.description_en = product.bonus;
    row.tier1rate = 5;
    row.tier2rate = 15;
    row.tier3rate = 30;
    row.tier4rate = 50;
  });
}

wire::List<PurchasedSaleItemDto> PurchasedSaleItems() {
  // A row that is present with a count of 0: a lookup of Starterbundle finds it and gives the same
  // result as for a bundle with no row.
  return Rows<PurchasedSaleItemDto>(1, [](PurchasedSaleItemDto& row, int) {
    row.product_id = StoreId(ProductId::Starterbundle);
    row.count = 0;
  });
}

wire::Ptr<AdMpo> AdConfig() {
  auto ad = std::make_shared<AdMpo>();
  struct Entry {
    std::int32_t spot, type, percent;
  };
  // The percentages add up to 100 for each spot: spot 1 is split evenly between types 0 and 1, and
  // spot 2 is all type 0.
  static constexpr std::array<Entry, 3> kEntries{{{1, 0, 50}, {1, 1, 50}, {2, 0, 100}}};
  ad->AdList = Rows<AdDto>(static_cast<int>(kEntries.size()), [](AdDto& row, int i) {
    const Entry& entry = kEntries[static_cast<std::size_t>(i)];
    row.spot = entry.spot;
    row.type = entry.type;
    row.percent = entry.percent;
  });
  return ad;
}

wire::List<NewsDto> News(int count) {
  // A maintenance notice of typical length, repeated with the row's number.
  static const std::string kBodyJp =
      "いつも「オルヴェッサ ビンゴ」をお楽しみいただき、誠にありがとうございます。\n"
      "下記の日程でサーバーメンテナンスを実施いたします。メンテナンス中はゲームをプレイできません。"
      "\n"
      "終了時刻は前後する場合がございます。ご不便をおかけしますが、ご理解とご協力をお願いいたします"
      "。\n"
      "【内容】ステージの追加、ルーレット景品の更新、不具合の修正。\n"
      "メンテナンス終了後、ご参加の皆様にビンゴコインをプレゼントいたします。";
  static const std::string kBodyEn =
      "Thank you for playing Orvessa Bingo.\n"
      "We will carry out server maintenance at the time below; the game cannot be played while "
      "it lasts, and the end time may change. We apologise for any inconvenience.\n"
      "Changes: new stages, new roulette prizes and bug fixes.\n"
      "Every player will receive bingo coins after the maintenance.";
  return Rows<NewsDto>(count, [](NewsDto& row, int i) {
    // The number appears in the titles and bodies of both languages, so that no two rows have the
    // same text.
    const std::string number = std::to_string(i + 1);
    row.news_number = i + 1;
    row.title_jp = "メンテナンスのお知らせ（第" + number + "回）";
    row.des_jp = kBodyJp + "\n（お知らせ番号 " + number + "）";
    row.title_en = "Maintenance notice #" + number;
    row.des_en = kBodyEn + "\n(notice " + number + ")";
    row.maintenance_remaining_time = 0;
  });
}

wire::List<PresentDto> Presents(int count, const std::string& generateId) {
  // Capturing the identifier by reference is enough, because Rows has made all its fill calls
  // before it returns.
  return Rows<PresentDto>(count, [&generateId](PresentDto& row, int i) {
    // It takes 14 presents to reach every type; a list of twelve stops at type 11.
    const std::int32_t type = i % 14;  // every PresentType in turn
    row.id = i + 1;
    row.generate_id = generateId;
    row.present_type = type;
    // Compares by number, so Unlimited_Ticket and every type after it get 24. A type added at the
    // end of the enumeration falls into this group.
    row.volume = type >= static_cast<std::int32_t>(PresentType::Unlimited_Ticket) ? 24
                 : type == static_cast<std::int32_t>(PresentType::Coin)           ? 500
                 : type == static_cast<std::int32_t>(PresentType::Ticket)         ? 100
                                                                                  : 2;
    row.free = 1;
    row.description = i % 2 == 0 ? "メンテナンスのお詫び" : "ログインボーナス";
    // The first row is one hour old and each later one an hour older, so the list runs from newest
    // to oldest.
    row.insert_time = ServerNow().AddHours(-(i + 1));
    // Every fourth present counts as received, so a list of four or more holds both states. Row 4
    // was inserted four hours before ServerNow and received four minutes before it; minutes
    // against hours keep the update later than the insert.
    const bool received = i % 4 == 3;
    row.update_time = received ? ServerNow().AddMinutes(-(i + 1)) : row.insert_time;
    row.get_flag = received ? 1 : 0;
  });
}

}  // namespace Orvessa::fixtures
