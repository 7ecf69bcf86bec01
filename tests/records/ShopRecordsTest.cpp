/*
 * Checks how store identifiers map to ProductId and back, how sale and purchase rows are matched
 * to a product, and how the roulette, coin exchange and product records behave on the wire.
 * Matching builds on the mapping: a row whose identifier the mapping does not know is logged and
 * passed over, so the search goes on. The wire tests decode short MessagePack texts written as
 * hex, where a first byte of 9n announces n elements, and also look at what members hold when
 * their element is nil or absent. Each test builds its own data, so they can run in any order.
 */
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductDto.h"
#include "records/shop/ProductId.h"
#include "records/shop/ProductJoins.h"
#include "records/shop/RouletteDataDto.h"
#include "records/wire/Codec.h"
#include "tests/records/WireEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvessa {
namespace {

using testing::FromHex;
using testing::ToHex;

TEST(ProductIdExtensions, EveryProductRoundTripsThroughItsStoreId) {
  const std::vector<std::pair<std::string, ProductId>> table = {
      {"bingocoin_1", ProductId::Ticket_1},
      {"bingocoin_2", ProductId::Ticket_2},
      {"bingocoin_3", ProductId::Ticket_3},
      {"bingocoin_4", ProductId::Ticket_4},
      {"item_1", ProductId::Item_1},
      {"item_2", ProductId::Item_2},
      {"item_3", ProductId::Item_3},
      {"piggybank", ProductId::PiggyBank},
      {"spin", ProductId::Spin},
      {"starterbundle", ProductId::Starterbundle},
      {"specialbundle", ProductId::Specialbundle},
      {"rookiebundle", ProductId::RookieBundle},
      {"stage3bundle", ProductId::Stage3ClearBundle},
  };
  ASSERT_EQ(table.size(), 13u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string storeId = "com.quenvale.orvessa." + table[i].first;
    // The enum values run from 1 in table order, so row 0 is 1, item_1 in row 4 is 5 and
    // stage3bundle in row 12 is 13. Inserting a product in the middle would shift the rest and
    // fail here.
    EXPECT_EQ(static_cast<int>(table[i].second), static_cast<int>(i) + 1);
    EXPECT_EQ(ProductIdExtensions::ToProductIdEnum(storeId), table[i].second) << storeId;
    EXPECT_EQ(ProductIdExtensions::ToStoreId(table[i].second), storeId);
  }
}

// The match is exact: a missing prefix, a capital letter or a trailing space is enough to be
// unknown. The Try form reports this by an empty result, the plain form by an exception.
TEST(ProductIdExtensions, UnknownIdentifiersRaiseTheNotFoundMessage) {
  for (const char* id :
       {"", "com.quenvale.orvessa.", "com.quenvale.orvessa.bingocoin_5", "bingocoin_1",
        "com.quenvale.orvessa.Spin", "com.quenvale.orvessa.spin "}) {
    EXPECT_FALSE(ProductIdExtensions::TryToProductIdEnum(id)) << id;
    try {
      ProductIdExtensions::ToProductIdEnum(id);
      // A non-fatal failure, so the remaining identifiers are still tried.
      ADD_FAILURE() << "no error for " << id;
    } catch (const ProductIdNotFound& error) {
      EXPECT_STREQ(error.what(), "該当する Enum が見つかりませんでした。");
    }
  }
}

TEST(ProductJoins, UnknownProductRowsAreSkippedWithALogLine) {
  // A null productId leaves the member without a value, which differs from an empty string. The
  // limit serves as a tag that shows which row a search returned.
  auto row = [](const char* productId, std::int32_t limit) {
    auto sale = std::make_shared<SaleItemDto>();
    if (productId) sale->product_id = productId;
    sale->limit = limit;
    return sale;
  };
  const wire::List<SaleItemDto> rows = std::vector<wire::Ptr<SaleItemDto>>{
      nullptr, row(nullptr, 9), row("com.quenvale.orvessa.newbundle", 1),
      row("com.quenvale.orvessa.rookiebundle", 2), row("com.quenvale.orvessa.rookiebundle", 3)};
  std::vector<std::string> lines;
  const LogLine log = [&lines](std::string_view line) { lines.emplace_back(line); };

  // The search passes the nil row and the row without an identifier silently, logs newbundle as
  // unknown, then stops at the row with limit 2. That makes exactly one log line.
  const auto found = FindSaleItem(rows, ProductId::RookieBundle, log);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->limit, 2);  // the first row of the product counts
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "該当する Enum が見つかりませんでした。 product_id: com.quenvale.orvessa.newbundle");
  // No match and no list at all both give an empty result. These calls come after the line count
  // is checked, because another walk over the same rows can log again.
  EXPECT_FALSE(FindSaleItem(rows, ProductId::Starterbundle, log));
  EXPECT_FALSE(FindSaleItem(std::nullopt, ProductId::Starterbundle, log));

  auto bought = std::make_shared<PurchasedSaleItemDto>();
  bought->product_id = "com.quenvale.orvessa.starterbundle";
  bought->count = 1;
  const wire::List<PurchasedSaleItemDto> counts = std::vector{bought};
  EXPECT_EQ(PurchasedCount(counts, ProductId::Starterbundle, log), 1);
  // A product without a purchase row counts as 0, so callers need no separate case for it.
  EXPECT_EQ(PurchasedCount(counts, ProductId::Stage3ClearBundle, log), 0);
}

TEST(RouletteDataDto, ElementZeroIsSkippedWhateverItHolds) {
  const auto withNil = wire::Decode<RouletteDataDto>(FromHex("96c0070a640132"));
  // Element zero is here a map of one pair, 81 a1 78 cd 01 00, and has to be skipped as a whole.
  // Skipping a single byte would shift the members after it.
  const auto withMap = wire::Decode<RouletteDataDto>(FromHex("9681a178cd0100070a640132"));
  ASSERT_TRUE(withNil && withMap);
  EXPECT_EQ(withNil->id, 7);
  EXPECT_EQ(withNil->type, UserAssetsType::Coin);
  EXPECT_EQ(withNil->volume, 100);
  EXPECT_EQ(withNil->paid, 1);
  EXPECT_EQ(withNil->weight, 50);
  EXPECT_TRUE(wire::WireEqual(*withNil, *withMap));
  // The skipped content is not kept: encoding writes nil in its place.
  EXPECT_EQ(ToHex(wire::Encode(*withMap)), "96c0070a640132");
}

TEST(RouletteDataDto, MissingTypeKeepsZeroWhichNamesNoPrize) {
  const auto row = wire::Decode<RouletteDataDto>(FromHex("92c003"));
  EXPECT_EQ(static_cast<std::int32_t>(row->type), 0);
  EXPECT_EQ(row->id, 3);
}

// The third element decides: left out, the constructor's nine zeros stay; sent as nil, the member
// has no value.
TEST(CoinExchangeMpo, ShortReplyKeepsNineZerosAndNilMeansNoArray) {
  const auto shortReply = wire::Decode<CoinExchangeMpo>(FromHex("92c0c0"));
  EXPECT_EQ(shortReply->total_get_item, std::vector<std::int32_t>(9, 0));
  const auto nilItems = wire::Decode<CoinExchangeMpo>(FromHex("93c0c0c0"));
  EXPECT_FALSE(nilItems->total_get_item);
}

TEST(ProductDto, OnlyRowsWithAnIdentifierAndATypeAreOffered) {
  ProductDto product;
  EXPECT_FALSE(product.IsOfferable());
  product.product_id = "";
  EXPECT_FALSE(product.IsOfferable());
  product.product_id = "com.quenvale.orvessa.spin";
  EXPECT_TRUE(product.IsOfferable());
  // Type -1 rules a product out even with a valid identifier, while the default type passed just
  // above.
  product.product_type = -1;
  EXPECT_FALSE(product.IsOfferable());
}

TEST(ProductDto, InterfaceAccessorsReachTheWireMembers) {
  ProductDto product;
  QV4::Purchase::IProductInfo& info = product;
  info.SetId(4);
  info.SetProductId(std::string("com.quenvale.orvessa.bingocoin_4"));
  info.SetProductType(2);
  info.SetVolume(3300);
  EXPECT_EQ(product.id, 4);
  EXPECT_EQ(product.product_id, "com.quenvale.orvessa.bingocoin_4");
  EXPECT_EQ(product.product_type, 2);
  EXPECT_EQ(product.volume, 3300);
  // Arrays of up to 15 elements have a one-byte header, 0x90 plus the count, so 14 gives 0x9e.
  const auto bytes = wire::Encode(product);
  EXPECT_EQ(bytes[0], 0x9e);  // 14 elements
}

}  // namespace
}  // namespace Orvessa
