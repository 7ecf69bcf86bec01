/*
 * Runs the recdump tool inside the test process on the home and purchase records, and checks its
 * printed bytes and JSON against the codec and against bytes written out by hand.
 */
#include "records/home/HomeMpo.h"
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"
#include "tools/recdump/Recdump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Output {
  int status;
  std::string out;
};

Output Recdump(std::vector<std::string> args) {
  // The input stays empty because these commands take their bytes, if any, from the arguments.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = recdump::Run(args, in, out, err);
  // Both outputs are joined, so an exact match also proves that no error text was printed.
  return {status, out.str() + err.str()};
}

TEST(RecdumpHomeAndPurchase, DefaultsPrintTheirBytes) {
  const Output home = Recdump({"default", "HomeMpo"});
  ASSERT_EQ(home.status, 0) << home.out;
  EXPECT_EQ(home.out, recordtest::ToHex(wire::Encode(Orvessa::HomeMpo{})) + "\n");
  EXPECT_EQ(recordtest::Elements(recordtest::FromHex(home.out)).size(), 23u);

  const Output purchase = Recdump({"default", "ApplyPurchaseProductStatusMpo"});
  ASSERT_EQ(purchase.status, 0) << purchase.out;
  // 11 elements; key 10 the nine zero item counts.
  EXPECT_EQ(purchase.out, "9b00c00000c200c20000c299000000000000000000\n");
}

TEST(RecdumpHomeAndPurchase, TenElementPurchaseReplyKeepsNineZeroItems) {
  // id 5, no product id, type 0, volume 0, verified, code 0, no tester, no times, processed.
  const Output decoded =
      Recdump({"decode", "ApplyPurchaseProductStatusMpo", "9a05c00000c300c20000c3"});
  ASSERT_EQ(decoded.status, 0) << decoded.out;
  const auto json = nlohmann::json::parse(decoded.out);
  EXPECT_EQ(json["IsProcessPurchaseResult"], true);
  // The reply ends at key 9, so these counts come from the constructor.
  EXPECT_EQ(json["gacha_total_getItem"], nlohmann::json(std::vector<int>(9, 0)));
  EXPECT_EQ(json["id"], 5);
  EXPECT_FALSE(json.contains("Receipt"));
}

}  // namespace
