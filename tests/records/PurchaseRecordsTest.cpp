/*
 * Checks the purchase records as arrays on the wire, as log JSON and as a base class.
 * ProcessedPurchase gives a baseline that the tests alter, encode, cut or extend, and decode
 * again. FakeReceipt feeds the two Set overloads, and WatchedPurchaseStatus notes which writers
 * the decoder calls and in what order. Several expectations are byte offsets, so they depend on
 * the key order and on how many bytes each earlier element takes.
 */
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/purchase/PurchaseSubscriptionUserStatusMpo.h"
#include "records/wire/Codec.h"
#include "tests/records/WireEdits.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace QV4::Purchase::Mpo {
namespace {

using Orvessa::testing::Extended;
using Orvessa::testing::FromHex;
using Orvessa::testing::Truncated;

// Gives a fresh record by value, so a test can change its own. The product type, purchase code,
// tester flag and both times are left at their defaults, and one byte offset further down relies
// on the product type being a single byte.
ApplyPurchaseProductStatusMpo ProcessedPurchase() {
  ApplyPurchaseProductStatusMpo status;
  status.SetId(5);
  status.SetProductId(std::string("com.quenvale.orvessa.item_1"));
  status.SetVolume(3);
  status.SetIsVerifyReceiptResult(true);
  status.SetIsProcessPurchaseResult(true);
  status.SetGachaTotalGetItem(std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0});
  return status;
}

TEST(ApplyPurchaseProductStatusMpo, TenElementReplyKeepsTheNineZeroItems) {
  // Ten elements are keys 0 to 9. The item array sits at key 10, so the counts 1, 0, 2 are cut off
  // and the constructor's nine zeros must remain.
  const auto bytes = Truncated(wire::Encode(ProcessedPurchase()), 10);
  ASSERT_EQ(bytes[0], 0x9a);
  const auto status = wire::Decode<ApplyPurchaseProductStatusMpo>(bytes);
  ASSERT_TRUE(status);
  // The processed flag is key 9, the last element that is still sent.
  EXPECT_TRUE(status->IsProcessPurchaseResult());
  EXPECT_EQ(status->GetGachaTotalGetItem(), std::vector<std::int32_t>(9, 0));
  EXPECT_EQ(status->GetProductId(), "com.quenvale.orvessa.item_1");
}

TEST(ApplyPurchaseProductStatusMpo, UnprocessedReplyStillCarriesTheGainedItems) {
  auto purchase = ProcessedPurchase();
  purchase.SetIsProcessPurchaseResult(false);
  const auto status = wire::Decode<ApplyPurchaseProductStatusMpo>(wire::Encode(purchase));
  EXPECT_FALSE(status->IsProcessPurchaseResult());
  // GainedItems does not look at the processed flag. A caller that must not count an unprocessed
  // purchase has to read the flag itself.
  EXPECT_EQ(status->GainedItems(), (std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(ApplyPurchaseProductStatusMpo, ElementsBeyondKeyTenAreSkipped) {
  const auto bytes = Extended(wire::Encode(ProcessedPurchase()), std::map<int, int>{{1, 2}}, 2);
  const auto status = wire::Decode<ApplyPurchaseProductStatusMpo>(bytes);
  // The result must equal the record before it was extended, so the surplus elements leave no
  // trace in the known members.
  EXPECT_TRUE(wire::WireEqual(*status, ProcessedPurchase()));
}

TEST(ApplyPurchaseProductStatusMpo, ReceiptSecretsStayOffTheWireAndOutOfTheLog) {
  auto status = ProcessedPurchase();
  // These four members have no key. Setting them must leave the encoded bytes the same as those of
  // the baseline, which has none of them.
  status.SetPayload(std::string("payload-secret"));
  status.SetReceipt(std::string("receipt-secret"));
  status.SetTransactionId(std::string("GPA.1234-5678"));
  status.SetOriginalTransactionId(std::string("GPA.0000-0000"));
  const auto bytes = wire::Encode(status);
  EXPECT_EQ(bytes, wire::Encode(ProcessedPurchase()));
  EXPECT_EQ(bytes[0], 0x9b);  // 11 elements
  // Element 4 is IsVerifyReceiptResult: id 5, "com...item_1" (27 bytes), 0, 3, then true.
  EXPECT_EQ(bytes[1 + 1 + 1 + 27 + 1 + 1], 0xc3);
  const std::string json = wire::ToJsonText(status);
  // The closing quote in the last entry matters: a bare Receipt would also match inside the name
  // IsVerifyReceiptResult, which does belong in the JSON. GPA. covers both transaction ids.
  for (const char* secret : {"payload-secret", "receipt-secret", "GPA.", "Payload", "Receipt\""}) {
    EXPECT_EQ(json.find(secret), std::string::npos) << secret;
  }
}

TEST(ApplyPurchaseProductStatusMpo, MillisecondsTakeTheSmallestIntegerForm) {
  ApplyPurchaseProductStatusMpo status;
  status.SetStartTimeMillis(1'775'000'000'000);  // beyond 32 bits: uint 64
  status.SetExpiryTimeMillis(100);               // positive fixint
  const auto bytes = wire::Encode(status);
  // 9b, 00 c0 00 00 c2 00 c2, then the two times.
  const auto tail = std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 8 + 9);
  EXPECT_EQ(tail, FromHex("cf0000019d463e9600"));
  // 100 is 0x64 and fits in a single byte with no marker, although the member is 64 bits wide.
  EXPECT_EQ(bytes[17], 0x64);
  const auto back = wire::Decode<ApplyPurchaseProductStatusMpo>(bytes);
  EXPECT_EQ(back->GetStartTimeMillis(), 1'775'000'000'000);
  EXPECT_EQ(back->GetExpiryTimeMillis(), 100);
}

TEST(ApplyPurchaseProductStatusMpo, GainedItemsIsNineCountsWhateverTheServerSent) {
  struct Case {
    wire::IntArray sent;
    std::vector<std::int32_t> gained;
  };
  // No array gives nine zeros, the short array {4, 1} is padded with zeros to nine, and eleven
  // entries are cut to the first nine.
  const Case cases[] = {
      {std::nullopt, std::vector<std::int32_t>(9, 0)},
      {std::vector<std::int32_t>{4, 1}, {4, 1, 0, 0, 0, 0, 0, 0, 0}},
      {std::vector<std::int32_t>(11, 2), std::vector<std::int32_t>(9, 2)},
  };
  for (const Case& c : cases) {
    ApplyPurchaseProductStatusMpo status;
    status.SetGachaTotalGetItem(c.sent);
    EXPECT_EQ(status.GainedItems(), c.gained);
  }
}

TEST(ApplyPurchaseProductStatusMpo, NilItemArrayDecodesAsNoArray) {
  auto purchase = ProcessedPurchase();
  purchase.SetGachaTotalGetItem(std::nullopt);
  const auto status = wire::Decode<ApplyPurchaseProductStatusMpo>(wire::Encode(purchase));
  // A nil at key 10 replaces the constructor's nine zeros with no array at all, unlike a reply
  // that ends before key 10. Code that reads the raw array must check for this; GainedItems copes
  // with it.
  EXPECT_FALSE(status->GetGachaTotalGetItem().has_value());
  EXPECT_TRUE(status->IsProcessPurchaseResult());
}

// A receipt as the store layer would hand it over.
struct FakeReceipt final : Receipt::Subscription::IServerReceiptSubscription,
                           Receipt::Consumable::IServerReceiptConsumable {
  // The four texts differ from one another, as do the two times, so a member filled from the wrong
  // reader would show.
  Text GetPayload() const override { return std::string("p"); }
  Receipt::ConfigRef GetConfig() const override { return nullptr; }
  bool IsVerifyReceiptResult() const override { return true; }
  std::int32_t GetPurchaseCode() const override { return 7; }
  bool IsTester() const override { return true; }
  Text GetTransactionId() const override { return std::string("t"); }
  Text GetReceipt() const override { return std::string("r"); }
  Text GetOriginalTransactionId() const override { return std::string("o"); }
  std::int64_t GetStartTimeMillis() const override { return 1000; }
  std::int64_t GetExpiryTimeMillis() const override { return 2000; }
};

TEST(ApplyPurchaseProductStatusMpo, ConsumableSetLeavesTheSubscriptionMembers) {
  ApplyPurchaseProductStatusMpo status;
  // The receipt would answer 1000 here, so a 5 that survives proves the consumable overload does
  // not read the start time.
  status.SetStartTimeMillis(5);
  const FakeReceipt receipt;
  // The object implements both receipt interfaces, so the cast is needed to choose the Set
  // overload.
  status.Set(static_cast<const Receipt::Consumable::IServerReceiptConsumable&>(receipt));
  EXPECT_EQ(status.GetStartTimeMillis(), 5);
  EXPECT_FALSE(status.GetOriginalTransactionId());
  EXPECT_EQ(status.GetPurchaseCode(), 7);
  EXPECT_TRUE(status.IsTester());
  EXPECT_EQ(status.GetReceipt(), "r");
  // Taking over a receipt does not mark the purchase as processed, and the item counts stay at
  // nine zeros.
  EXPECT_FALSE(status.IsProcessPurchaseResult());
  EXPECT_EQ(status.GetGachaTotalGetItem(), std::vector<std::int32_t>(9, 0));

  // The same object seen as a subscription now overwrites the 5 with 1000 and also supplies the
  // original transaction id.
  status.Set(static_cast<const Receipt::Subscription::IServerReceiptSubscription&>(receipt));
  EXPECT_EQ(status.GetStartTimeMillis(), 1000);
  EXPECT_EQ(status.GetExpiryTimeMillis(), 2000);
  EXPECT_EQ(status.GetOriginalTransactionId(), "o");
}

// A record derived from the purchase reply that only overrides its members, as a store layer's
// subclass may: it notes each value its writers get and doubles the volume it stores, and its
// product type reader answers a value of its own.
class WatchedPurchaseStatus : public ApplyPurchaseProductStatusMpo {
public:
  using Base = ApplyPurchaseProductStatusMpo;

  void SetId(std::int32_t v) override {
    // The writers note the value as it arrives, before the base class stores it, so the list shows
    // what the decoder passed.
    Note("id", v);
    Base::SetId(v);
  }
  void SetProductId(Text v) override {
    // A missing text is noted as the word nil, because an optional cannot be streamed. The value
    // is copied for the note before it is moved into the base.
    Note("product_id", v.value_or("nil"));
    Base::SetProductId(std::move(v));
  }
  void SetProductType(std::int32_t v) override {
    Note("product_type", v);
    Base::SetProductType(v);
  }
  void SetVolume(std::int32_t v) override {
    Note("volume", v);
    // The note and the stored value differ on purpose: 3 is noted and 6 stored, which shows
    // whether later code reads the member or the input.
    Base::SetVolume(v * 2);
  }
  void SetIsVerifyReceiptResult(bool v) override {
    // A bool is streamed as 1 or 0, which is the form the expected lists use.
    Note("IsVerifyReceiptResult", v);
    Base::SetIsVerifyReceiptResult(v);
  }
  void SetPurchaseCode(std::int32_t v) override {
    Note("PurchaseCode", v);
    Base::SetPurchaseCode(v);
  }
  void SetIsTester(bool v) override {
    Note("IsTester", v);
    Base::SetIsTester(v);
  }
  void SetStartTimeMillis(std::int64_t v) override {
    Note("StartTimeMillis", v);
    Base::SetStartTimeMillis(v);
  }
  void SetExpiryTimeMillis(std::int64_t v) override {
    Note("ExpiryTimeMillis", v);
    Base::SetExpiryTimeMillis(v);
  }
  void SetGachaTotalGetItem(Items v) override {
    // Only the number of entries is noted, and it is read before the move. No array and an empty
    // one both give 0.
    Note("gacha_total_getItem", v ? v->size() : 0);
    Base::SetGachaTotalGetItem(std::move(v));
  }
  // Answers 4 whatever SetProductType stored, so output holding 4 must have come through this
  // reader.
  std::int32_t GetProductType() const override { return 4; }

  // Takes over the base's key table for this type, so the codec can decode and encode it without a
  // field list of its own.
  static constexpr auto kSchema = wire::InheritedSchema<WatchedPurchaseStatus>(Base::kSchema);

  std::vector<std::string> seen;

private:
  template <class V>
  void Note(const char* name, const V& value) {
    std::ostringstream text;
    text << name << '=' << value;
    seen.push_back(text.str());
  }
};

TEST(ApplyPurchaseProductStatusMpo, DerivedRecordGetsEveryDecodedValueThroughItsWritersInKeyOrder) {
  auto sent = ProcessedPurchase();
  sent.SetPurchaseCode(12);
  sent.SetExpiryTimeMillis(5'000'000'000);
  const auto status = wire::Decode<WatchedPurchaseStatus>(wire::Encode(sent));
  ASSERT_TRUE(status);
  // Ten entries for eleven elements: the processed flag at key 9 leaves none. The product type is
  // noted as 0, the value sent, although the reader would answer 4.
  EXPECT_EQ(status->seen,
            (std::vector<std::string>{"id=5", "product_id=com.quenvale.orvessa.item_1",
                                      "product_type=0", "volume=3", "IsVerifyReceiptResult=1",
                                      "PurchaseCode=12", "IsTester=0", "StartTimeMillis=0",
                                      "ExpiryTimeMillis=5000000000", "gacha_total_getItem=9"}));
  // The members hold what the writers stored; the processed flag is set directly.
  EXPECT_EQ(status->GetVolume(), 6);
  EXPECT_EQ(status->GainedItems(), (std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(status->IsProcessPurchaseResult());

  // Encoding goes through the readers: the derived product type and the stored volume.
  const auto back = wire::Decode<ApplyPurchaseProductStatusMpo>(wire::Encode(*status));
  EXPECT_EQ(back->GetProductType(), 4);
  // The stored 6 is written and read into the plain base record, which does not double it again.
  EXPECT_EQ(back->GetVolume(), 6);
  EXPECT_EQ(wire::ToJson(*status)["product_type"], 4);
}

TEST(ApplyPurchaseProductStatusMpo, ShortReplyCallsOnlyTheWritersOfItsElements) {
  // Three elements are keys 0 to 2, so the decoder has nothing to pass to the later writers.
  const auto bytes = Truncated(wire::Encode(ProcessedPurchase()), 3);
  const auto status = wire::Decode<WatchedPurchaseStatus>(bytes);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->seen, (std::vector<std::string>{
                              "id=5", "product_id=com.quenvale.orvessa.item_1", "product_type=0"}));
  // These zeros come from the constructor and not from a writer call, which is why the list above
  // has no entry for them.
  EXPECT_EQ(status->GetGachaTotalGetItem(), std::vector<std::int32_t>(9, 0));
}

TEST(PurchaseProductStatusMpo, WritesNineElementsOfTheSharedKeys) {
  PurchaseProductStatusMpo status;
  status.SetId(3);
  const auto bytes = wire::Encode(status);
  // The header for nine, then id 3, a nil product id, type, volume, the verified flag, code, the
  // tester flag and two times. These are keys 0 to 8 of ApplyPurchaseProductStatusMpo; the
  // processed flag and item counts are absent.
  EXPECT_EQ(bytes, FromHex("99"
                           "03"
                           "c0"
                           "00"
                           "00"
                           "c2"
                           "00"
                           "c2"
                           "00"
                           "00"));
}

TEST(PurchaseSubscriptionUserStatusesMpo, EmptyListAndNilDiffer) {
  // 91 is the record, an array of one element. Its element is 90, an empty list, or in the second
  // case c0, no list at all, and the decoded member must keep the two apart.
  const auto empty = wire::Decode<PurchaseSubscriptionUserStatusesMpo>(FromHex("9190"));
  ASSERT_TRUE(empty->PurchaseSubscriptionUserStatuses);
  EXPECT_TRUE(empty->PurchaseSubscriptionUserStatuses->empty());
  const auto nil = wire::Decode<PurchaseSubscriptionUserStatusesMpo>(FromHex("91c0"));
  EXPECT_FALSE(nil->PurchaseSubscriptionUserStatuses);
}

}  // namespace
}  // namespace QV4::Purchase::Mpo
