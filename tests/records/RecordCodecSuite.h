/*
 * Takes a record made by its constructor and one set throughout by the filler, splits their bytes
 * into elements, edits these and compares what decoding and encoding give back. DefaultElements
 * holds the expected defaults by record name, Facts turns a record's schema into plain data for
 * the per-field loops, and Slice picks the range of records one source file builds. The source
 * files instantiate the suite with a slice, after the registration at the end of this header.
 */
#pragma once
// One typed suite over every record: the generic guarantees of the codec, checked for each
// declaration. A new record only needs its entry in AllRecords and its default bytes below.
// The suite is instantiated in slices of AllRecords (RecordCodecTest*.cpp), so that no single
// file has to build it for every record at once.

#include "records/AllRecords.h"
#include "records/GeneratedResolverGetFormatterHelper.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvessa {
namespace recordsuite {

using recordtest::ArrayOf;
using recordtest::Elements;
using recordtest::FromHex;
using recordtest::ToHex;

// The elements of each record made by its constructor, as the key tables give them.
constexpr const char* kNil = "c0";
// Serves for integers of different widths and for enums, since zero takes this one byte whatever
// the member's type.
constexpr const char* kZero = "00";
constexpr const char* kFalse = "c2";
// c7 0c ff announces twelve bytes of timestamp: four of nanoseconds, here zero, then eight of
// signed seconds since 1970. The seconds are -62135596800, the start of year 1. The shorter
// timestamp forms cannot hold a negative number.
constexpr const char* kMinTime = "c70cff00000000fffffff1886e0900";  // timestamp 96, year 1
constexpr const char* kNineZeros = "99000000000000000000";
constexpr const char* kFourZeros = "9400000000";
// For lists that the constructor creates empty. Lists it leaves unset are kNil, and the two must
// not be mixed up in the table.
constexpr const char* kEmptyArray = "90";

// Makes a run of equal elements: Repeat(kNil, 3) gives c0, c0, c0.
inline std::vector<std::string> Repeat(const char* element, int count) {
  return std::vector<std::string>(count, element);
}

// Puts the runs one after another in the order given. For NewsDto one zero, five nils and one zero
// become seven elements, one for each slot of its array.
inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

// The table is built on the first call and shared from then on. It is written by hand and not
// derived from the schemas, so a changed default or a moved key shows up as a mismatch. The
// entries of a record stand in slot order, and a retired slot needs its own kNil, or the elements
// after it would shift.
inline const std::map<std::string, std::vector<std::string>>& DefaultElements() {
  static const std::map<std::string, std::vector<std::string>> kDefaults = {
      {"MessagePackObjectBase", {kNil}},
      {"UserDto", Join({{kZero},
                        Repeat(kNil, 5),
                        Repeat(kMinTime, 4),
                        Repeat(kNil, 3),
                        Repeat(kZero, 4),
                        {kNineZeros, kNineZeros, kZero, kMinTime},
                        Repeat(kZero, 7),
                        {kNil, kZero, kNil},
                        Repeat(kZero, 5),
                        {kMinTime, kZero, kZero},
                        Repeat(kMinTime, 4)})},
      {"LoginMpo", Join({{kNil, kNil, kNil, kMinTime}, Repeat(kNil, 4)})},
      {"AppUpdateDto", {kFalse, kNil}},
      {"UserDataMpo", {kNil, kNil, kMinTime, kNil}},
      {"PurchasedSaleItemDto", {kNil, kZero}},
      {"TakeOverMpo", {kNil, kNil, kNil, kNil, kZero, kNil}},
      {"TakeOverDto", {kZero, kZero, kNil, kNil, kNil}},
      {"ReturnTicketDto", {kZero, kZero}},
      {"GeneralJson", Repeat(kNil, 3)},
      {"GeneralDto",
       Join({{kZero, kFalse}, Repeat(kZero, 5), Repeat(kNil, 6), {kMinTime, kMinTime}})},
      {"LegalTextDto", {kZero, kZero, kZero, kNil, kNil}},
      {"MstStageDto", Repeat(kZero, 17)},
      {"MstLevelDto", {kZero, kZero, kFourZeros, kNil, kNil, kNil, kZero}},
      {"UnlimitedItem", Repeat(kZero, 5)},
      {"GetCoinDto", Repeat(kZero, 3)},
      {"MstGetExpDto", Repeat(kZero, 3)},
      {"MstCoinExchangeDto", Repeat(kZero, 8)},
      {"LoginBonusDto", {kNil, kNil, kZero, kFalse}},
      {"MstLoginBonusDto", {kZero, kZero, kNineZeros}},
      {"MstNotificationDto", {kZero, kZero, kZero, kNil, kNil, kZero, kFalse}},
      {"AdDto", Repeat(kZero, 3)},
      {"AdMpo", {kNil, kNil}},
      {"GameDataMpo", Join({{kNil, kNil, kNil, kZero, kNil, kNil}, Repeat(kZero, 8)})},
      {"CardDto", {kZero, kNil, kZero}},
      {"BingoMarkDto", {kZero}},
      {"GamePlayHstMpo", {kNil, kZero, kNil}},
      {"RivalDto", {kNil, kNil}},
      {"RivalMpo", {kNil, kNil}},
      {"GameResultMpo", {kNil, kNil, kMinTime, kNil, kNil, kNil}},
      {"ResultRewardDto", Join({Repeat(kNil, 7), {kEmptyArray, kNil}})},
      {"CollectionRewardDto", {kZero, kEmptyArray}},
      {"CollectionRewardDetailDto", {kZero, kFalse, kZero, kZero, kNineZeros, kZero, kZero}},
      {"ExpLevelUpRewardDto", {kZero, kNil, kZero}},
      {"CollectionDto", {kZero, kZero}},
      {"ItemDto", {kZero, kZero}},
      {"HomeMpo", Join({Repeat(kNil, 14),
                        {kMinTime, kZero, kZero, kMinTime, kNil, kZero, kZero, kNil, kNil}})},
      {"NewsDto", Join({{kZero}, Repeat(kNil, 5), {kZero}})},
      {"MessageDto", {kZero, kNil, kNil}},
      {"ReceiptMessageSendDto", {kNil, kZero}},
      {"PresentDto", {kZero, kNil, kZero, kZero, kZero, kNil, kMinTime, kMinTime, kZero}},
      {"PresentMpo", Repeat(kNil, 3)},
      {"IncentiveDto", Join({{kZero, kZero, kFalse, kNil, kZero, kFalse},
                             Repeat(kZero, 3),
                             Repeat(kNil, 7),
                             {kMinTime, kMinTime}})},
      {"IncentiveMpo", {kNil, kNil}},
      {"SaleItemDto", Join({{kNil, kZero, kZero, kMinTime, kMinTime}, Repeat(kZero, 12)})},
      {"RouletteDataDto", Join({{kNil}, Repeat(kZero, 5)})},
      {"RouletteMpo", Repeat(kNil, 3)},
      {"CoinExchangeMpo", {kNil, kNil, kNineZeros}},
      {"ProductDto",
       Join({{kZero, kZero, kNil, kZero, kZero, kNil, kZero}, Repeat(kNil, 3), Repeat(kZero, 4)})},
      {"ProductsMpo", {kNil, kNil}},
      {"ApplyPurchaseProductStatusMpo",
       {kZero, kNil, kZero, kZero, kFalse, kZero, kFalse, kZero, kZero, kFalse, kNineZeros}},
      {"PurchaseProductStatusMpo",
       {kZero, kNil, kZero, kZero, kFalse, kZero, kFalse, kZero, kZero}},
      {"PurchaseSubscriptionUserStatusMpo", Join({{kFalse, kNil}, Repeat(kMinTime, 4)})},
      {"PurchaseSubscriptionUserStatusesMpo", {kNil}},
  };
  return kDefaults;
}

// What the per-field checks need of each field, gathered once so that the checks themselves
// are plain loops (instantiating test assertions per field makes this suite slow to build).
struct FieldFacts {
  // The element's index in the encoded array. It can be larger than the field's position in the
  // schema, because retired slots have no field.
  int key;
  std::string name;
  const char* wrongKind;              // an element of a kind the field's type does not accept
  std::string tableType;              // the formatter table's name for the type, if it has one
  std::optional<std::string> secret;  // a secret's text in the record given
};

// Picks, at compile time, a well-formed element that the type must refuse, so the decode fails
// because of the kind or range and not because of broken bytes. A type without a branch of its
// own, such as a 64-bit integer, gets the string at the end.
template <class Value>
constexpr const char* WrongKindFor() {
  if constexpr (std::is_same_v<Value, wire::String>) {
    // A binary value of one byte, the letter x. The content would do as text; only the kind is
    // wrong.
    return "c40178";  // bin is not a string
  } else if constexpr (std::is_same_v<Value, wire::DateTime>) {
    return "c0";  // a date-time is never nil
  } else if constexpr (std::is_same_v<Value, bool>) {
    // The integer 1, which must not be taken for true.
    return "01";
  } else if constexpr (std::is_same_v<Value, std::int32_t> || std::is_enum_v<Value>) {
    // An unsigned 32-bit value one above 2147483647, so this checks the range and not the kind.
    // Enums are held to the same limit.
    return "ce80000000";  // 2^31 does not fit
  } else {
    return "a178";  // a str where nil or a container is expected
  }
}

// Collects the facts in schema order. Without a record no secret can be read, so the secret member
// stays empty in the whole list; the tests that need only keys, names or types call it that way.
template <class T>
std::vector<FieldFacts> Facts(const T* record = nullptr) {
  std::vector<FieldFacts> facts;
  // The fields form a tuple of different types, so they cannot be looped over. They are unpacked
  // into one call, and the fold below runs add on them from first to last.
  std::apply(
      [&](const auto&... field) {
        const auto add = [&](const auto& f) {
          using Value = typename std::remove_cvref_t<decltype(f)>::Value;
          FieldFacts fact{f.key, std::string(f.name), WrongKindFor<Value>(), {}, std::nullopt};
          // A type without a table formatter leaves tableType empty, which the formatter test
          // takes as a sign to skip the field.
          if constexpr (wire::HasTableFormatter<Value>) {
            fact.tableType = wire::WireType<Value>::Name();
          }
          // The check on the type has to be made at compile time, because the assignment inside is
          // written for text members and need not compile for the others.
          if constexpr (std::is_same_v<Value, wire::String>) {
            if (f.IsSecret() && record != nullptr) {
              // Copies the real text, so the JSON test can search the whole output for it.
              fact.secret = f.Of(*record);
            }
          }
          facts.push_back(std::move(fact));
        };
        (add(field), ...);
      },
      T::kSchema.fields);
  return facts;
}

// Records Begin to End - 1 of a TypeList, as the testing framework's type list.
template <class List, std::size_t Begin, std::size_t End>
struct Slice;
template <class... Records, std::size_t Begin, std::size_t End>
struct Slice<wire::TypeList<Records...>, Begin, End> {
  // An End past the last record is cut to the list's length: with 60 records, a slice from 50 to
  // 80 holds 10. The last source file can therefore give a generous bound. Begin must not exceed
  // the result, or the unsigned subtraction below would wrap to a huge count.
  static constexpr std::size_t kEnd = End < sizeof...(Records) ? End : sizeof...(Records);
  // Declared without a body, since it is used only inside decltype. With Begin 10 and End 12 the
  // indices are 0 and 1, which select records 10 and 11.
  template <std::size_t... I>
  static auto Pick(std::index_sequence<I...>)
      -> ::testing::Types<std::tuple_element_t<Begin + I, std::tuple<Records...>>...>;
  using Type = decltype(Pick(std::make_index_sequence<kEnd - Begin>{}));
};

// Passed to the testing framework when a slice is instantiated, so that a test carries its
// record's name in place of a number. The index is not needed.
struct RecordNames {
  template <class T>
  static std::string GetName(int) {
    return std::string(wire::RecordInfo<T>::kName);
  }
};

// The helpers shared by the typed tests. The base class depends on the record type, so the test
// bodies have to reach these members through this.
template <class T>
class RecordCodecTest : public ::testing::Test {
protected:
  static constexpr int kElementCount = wire::RecordInfo<T>::kElementCount;

  static wire::Ptr<T> Filled() { return recordtest::Filler().Make<T>(); }

  // False for a retired slot, which takes up a place in the array but has no field in the schema.
  static bool IsKey(int index) {
    const auto keys = T::kSchema.Keys();
    return std::find(keys.begin(), keys.end(), index) != keys.end();
  }

  // Decodes and encodes again.
  static wire::Bytes Reencoded(const wire::Bytes& bytes) {
    const wire::Ptr<T> record = wire::Decode<T>(bytes);
    // A fatal assertion cannot be used in a function that returns a value. A null record is
    // reported here and then gives empty bytes, so the caller's comparison fails as well and
    // nothing is dereferenced.
    EXPECT_NE(record, nullptr);
    return record ? wire::Encode(*record) : wire::Bytes{};
  }
};

TYPED_TEST_SUITE_P(RecordCodecTest);

TYPED_TEST_P(RecordCodecTest, DefaultRecordEncodesToItsKeyTable) {
  const auto found = DefaultElements().find(std::string(wire::RecordInfo<TypeParam>::kName));
  // Stops a record without a table entry here, before the iterator is used below.
  ASSERT_NE(found, DefaultElements().end()) << "no default bytes listed for this record";
  std::vector<wire::Bytes> expected;
  for (const std::string& hex : found->second) {
    expected.push_back(FromHex(hex));
  }
  // Checked before the bytes, so a missing or surplus table entry is reported as a count and not
  // as a long difference in hex.
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(this->kElementCount));
  EXPECT_EQ(ToHex(wire::Encode(TypeParam{})), ToHex(ArrayOf(expected)));
}

TYPED_TEST_P(RecordCodecTest, FilledRecordRoundTripsByteForByte) {
  const auto filled = this->Filled();
  const wire::Bytes bytes = wire::Encode(*filled);
  // Both sides are compared as hex text, which makes a failure readable.
  EXPECT_EQ(ToHex(this->Reencoded(bytes)), ToHex(bytes));

  // The filler really set every member: each key's element differs from the default's.
  const auto filledElements = Elements(bytes);
  const auto defaultElements = Elements(wire::Encode(TypeParam{}));
  for (int i = 0; i < this->kElementCount; ++i) {
    if (this->IsKey(i)) {
      // A filled value equal to its default would weaken the truncation test, which could then not
      // tell a value that was sent from one the constructor gave.
      EXPECT_NE(filledElements[i], defaultElements[i]) << "element " << i;
    } else {
      EXPECT_EQ(ToHex(filledElements[i]), kNil) << "retired element " << i;
    }
  }
}

TYPED_TEST_P(RecordCodecTest, TruncatedArrayKeepsTheConstructorDefaults) {
  const auto filledElements = Elements(wire::Encode(*this->Filled()));
  const auto defaultElements = Elements(wire::Encode(TypeParam{}));
  // Starts at 0, an empty array, which must give exactly the constructor's record. The full length
  // is left to the round-trip test.
  for (int length = 0; length < this->kElementCount; ++length) {
    const std::vector<wire::Bytes> sent(filledElements.begin(), filledElements.begin() + length);
    std::vector<wire::Bytes> expected = sent;
    // For a record of three elements cut to one, this gives the filled element 0 followed by the
    // default elements 1 and 2.
    expected.insert(expected.end(), defaultElements.begin() + length, defaultElements.end());
    EXPECT_EQ(ToHex(this->Reencoded(ArrayOf(sent))), ToHex(ArrayOf(expected)))
        << length << " elements";
  }
}

TYPED_TEST_P(RecordCodecTest, ExtraElementsAreSkipped) {
  const wire::Bytes bytes = wire::Encode(*this->Filled());
  auto elements = Elements(bytes);
  for (const char* extra :
       {"01", "a3616263", "9301920203c0", "82010293c0c0c0a0c0", "d6ff00000000"}) {
    // The extras pile up behind the last key and are sent together. Nested values are among them,
    // so the decoder has to step over whole values and not single bytes.
    elements.push_back(FromHex(extra));
  }
  EXPECT_EQ(ToHex(this->Reencoded(ArrayOf(elements))), ToHex(bytes));
}

TYPED_TEST_P(RecordCodecTest, AnythingInARetiredSlotReadsAsNil) {
  const wire::Bytes bytes = wire::Encode(*this->Filled());
  // A record without retired slots passes with nothing to check.
  for (int i = 0; i < this->kElementCount; ++i) {
    if (this->IsKey(i)) {
      continue;
    }
    for (const char* value :
         {"2a", "a178", "93010203", "81a1610c", "c3", "c70cff00000000fffffff1886e0900"}) {
      // Starts again from the unchanged elements, so one slot differs at a time. None of the
      // values is nil, yet the slot must come back as nil, which makes the result equal to the
      // original bytes.
      auto elements = Elements(bytes);
      elements[i] = FromHex(value);
      EXPECT_EQ(ToHex(this->Reencoded(ArrayOf(elements))), ToHex(bytes))
          << "element " << i << " = " << value;
    }
  }
}

TYPED_TEST_P(RecordCodecTest, ElementOfTheWrongKindFailsTheWholeDecode) {
  const auto elements = Elements(wire::Encode(*this->Filled()));
  for (const FieldFacts& field : Facts<TypeParam>()) {
    // A fresh copy, so the bad element is the only possible cause of the failure. The array is
    // indexed by key and not by the field's position in the list.
    auto changed = elements;
    changed[field.key] = FromHex(field.wrongKind);
    // The other elements are valid, but the call must throw and not return a partly filled record.
    EXPECT_THROW(wire::Decode<TypeParam>(ArrayOf(changed)), wire::DecodeError)
        << field.name << " = " << field.wrongKind;
  }
}

TYPED_TEST_P(RecordCodecTest, DeepCopySharesNothingWithItsSource) {
  const auto filled = this->Filled();
  const wire::Ptr<TypeParam> copy = wire::DeepCopy(*filled);
  ASSERT_NE(copy, nullptr);
  // Equal content comes first: a copy that had lost its members would share nothing either, and
  // would pass the check below.
  EXPECT_TRUE(wire::WireEqual(*copy, *filled));
  const auto sourceObjects = recordtest::SharedObjects::Of(*filled);
  // Compares addresses. An object found in both sets would let a change made through the copy
  // reach the source.
  for (const void* object : recordtest::SharedObjects::Of(*copy)) {
    EXPECT_EQ(sourceObjects.count(object), 0u);
  }
}

TYPED_TEST_P(RecordCodecTest, JsonNamesEveryFieldAndMasksSecrets) {
  const auto filled = this->Filled();
  const std::string text = wire::ToJsonText(*filled);
  const wire::Json json = wire::ToJson(*filled);
  // The text is written without a tree, and must be what nlohmann's compact dump gives.
  EXPECT_EQ(wire::JsonText(json), text);
  // Passing the record is what makes the secrets' real texts available to the loop.
  const auto facts = Facts<TypeParam>(filled.get());
  for (const FieldFacts& field : facts) {
    ASSERT_TRUE(json.contains(field.name)) << field.name;
    if (field.secret) {
      EXPECT_EQ(json[field.name], "***") << field.name;
      // The whole text is searched and not just the field's own entry, so a secret that shows up
      // under another name is caught too.
      EXPECT_EQ(text.find(*field.secret), std::string::npos) << field.name << " leaks";
    }
  }
  // With the names found above, an equal count means that the JSON holds no name outside the
  // schema.
  EXPECT_EQ(json.size(), facts.size());
}

TYPED_TEST_P(RecordCodecTest, FormatterTableServesTheRecordAndEveryTypeItHolds) {
  // The record itself is looked up by type, and the types of its fields further down by name, so
  // both ways into the table are used.
  const FormatterEntry* entry = GeneratedResolverGetFormatterHelper::GetFormatter<TypeParam>();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->elementCount, this->kElementCount);
  // The entry is named after the record: for HomeMpo the text must be HomeMpoFormatter.
  EXPECT_EQ(entry->formatter, std::string(wire::RecordInfo<TypeParam>::kName) + "Formatter");
  for (const FieldFacts& field : Facts<TypeParam>()) {
    if (!field.tableType.empty()) {
      EXPECT_NE(GeneratedResolverGetFormatterHelper::GetFormatter(field.tableType), nullptr)
          << field.name << ": " << field.tableType;
    }
  }
}

// The testing framework needs every typed test of the suite named here. A new test has to be added
// to this list as well as defined above.
REGISTER_TYPED_TEST_SUITE_P(RecordCodecTest, DefaultRecordEncodesToItsKeyTable,
                            FilledRecordRoundTripsByteForByte,
                            TruncatedArrayKeepsTheConstructorDefaults, ExtraElementsAreSkipped,
                            AnythingInARetiredSlotReadsAsNil,
                            ElementOfTheWrongKindFailsTheWholeDecode,
                            DeepCopySharesNothingWithItsSource, JsonNamesEveryFieldAndMasksSecrets,
                            FormatterTableServesTheRecordAndEveryTypeItHolds);

}  // namespace recordsuite
}  // namespace Orvessa
