// The value encodings and the reader's limits, on a small probe record of every value kind.

#include "records/MessagePackObjectBase.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <utf8cpp/utf8.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace {

using recordtest::FromHex;
using recordtest::ToHex;
using wire::DateTime;

struct Probe {
  std::int32_t int32 = 0;
  std::int64_t int64 = 0;
  wire::String text;
  DateTime time;
  wire::IntMap map;
  wire::IntArray numbers;

  static constexpr auto kSchema = wire::Schema<6>(
      wire::Field<&Probe::int32>(0, "int32"), wire::Field<&Probe::int64>(1, "int64"),
      wire::Field<&Probe::text>(2, "text"), wire::Field<&Probe::time>(3, "time"),
      wire::Field<&Probe::map>(4, "map"), wire::Field<&Probe::numbers>(5, "numbers"));
};

// The bytes of one member, cut out of the probe's array.
template <class Set>
std::string ElementHex(int key, Set set) {
  Probe probe;
  set(probe);
  return ToHex(recordtest::Elements(wire::Encode(probe))[key]);
}

// A probe array whose element `key` is `hex` and the others are defaults.
wire::Bytes ProbeWith(int key, const std::string& hex) {
  auto elements = recordtest::Elements(wire::Encode(Probe{}));
  elements[key] = FromHex(hex);
  return recordtest::ArrayOf(elements);
}

struct IntegerForm {
  std::int64_t value;
  const char* hex;
};

TEST(WireIntegers, EveryFormOfTheTableAtItsBoundaries) {
  const IntegerForm forms[] = {
      {0, "00"},
      {127, "7f"},
      {128, "cc80"},
      {255, "ccff"},
      {256, "cd0100"},
      {65'535, "cdffff"},
      {65'536, "ce00010000"},
      {2'147'483'647, "ce7fffffff"},
      {-1, "ff"},
      {-32, "e0"},
      {-33, "d0df"},
      {-128, "d080"},
      {-129, "d1ff7f"},
      {-32'768, "d18000"},
      {-32'769, "d2ffff7fff"},
      {-2'147'483'648, "d280000000"},
  };
  for (const IntegerForm& form : forms) {
    const auto value32 = static_cast<std::int32_t>(form.value);
    EXPECT_EQ(ElementHex(0, [&](Probe& p) { p.int32 = value32; }), form.hex) << form.value;
    EXPECT_EQ(ElementHex(1, [&](Probe& p) { p.int64 = form.value; }), form.hex) << form.value;
    EXPECT_EQ(wire::Decode<Probe>(ProbeWith(0, form.hex))->int32, value32) << form.value;
  }
}

TEST(WireIntegers, Int64UsesTheNineByteFormsBeyondThirtyTwoBits) {
  const IntegerForm forms[] = {
      {4'294'967'295, "ceffffffff"},
      {4'294'967'296, "cf0000000100000000"},
      {-2'147'483'649, "d3ffffffff7fffffff"},
      {std::numeric_limits<std::int64_t>::max(), "cf7fffffffffffffff"},
  };
  for (const IntegerForm& form : forms) {
    EXPECT_EQ(ElementHex(1, [&](Probe& p) { p.int64 = form.value; }), form.hex) << form.value;
    EXPECT_EQ(wire::Decode<Probe>(ProbeWith(1, form.hex))->int64, form.value) << form.value;
  }
}

TEST(WireIntegers, ReaderAcceptsAnyFormWhoseValueFits) {
  // Wider forms than needed, and signed forms of positive values, are valid MessagePack.
  for (const char* hex :
       {"cf0000000000000005", "d30000000000000005", "d005", "d3ffffffffffffffff"}) {
    EXPECT_NO_THROW(wire::Decode<Probe>(ProbeWith(0, hex))) << hex;
  }
  for (const char* hex :
       {"ce80000000", "d3ffffffff7fffffff", "cf8000000000000000", "c0", "ca00000000"}) {
    EXPECT_THROW(wire::Decode<Probe>(ProbeWith(0, hex)), wire::DecodeError) << hex;
  }
  EXPECT_THROW(wire::Decode<Probe>(ProbeWith(1, "cf8000000000000000")), wire::DecodeError);
}

TEST(WireStrings, ShortestHeaderForEachLength) {
  struct Case {
    std::size_t length;
    const char* header;
  };
  const Case cases[] = {{0, "a0"},       {31, "bf"},         {32, "d920"},          {255, "d9ff"},
                        {256, "da0100"}, {65'535, "daffff"}, {65'536, "db00010000"}};
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const std::string hex = ElementHex(2, [&](Probe& p) { p.text = text; });
    EXPECT_EQ(hex.substr(0, std::string(c.header).size()), c.header) << c.length;
    EXPECT_EQ(hex.size(), std::string(c.header).size() + 2 * c.length) << c.length;
    EXPECT_EQ(*wire::Decode<Probe>(ProbeWith(2, hex))->text, text) << c.length;
  }
}

TEST(WireStrings, NilAndEmptyDiffer) {
  EXPECT_EQ(ElementHex(2, [](Probe& p) { p.text.reset(); }), "c0");
  EXPECT_EQ(ElementHex(2, [](Probe& p) { p.text = ""; }), "a0");
  EXPECT_FALSE(wire::Decode<Probe>(ProbeWith(2, "c0"))->text.has_value());
  EXPECT_EQ(wire::Decode<Probe>(ProbeWith(2, "a0"))->text, std::string());
}

TEST(WireStrings, BinIsNotAString) {
  EXPECT_THROW(wire::Decode<Probe>(ProbeWith(2, "c403616263")), wire::DecodeError);
}

TEST(WireStrings, InvalidUtf8IsReadWithReplacementCharacters) {
  // "a", a lone continuation byte, "b", a truncated three-byte sequence.
  const auto probe = wire::Decode<Probe>(ProbeWith(2, "a4618062e3"));
  ASSERT_TRUE(probe->text);
  EXPECT_EQ(*probe->text,
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd");
  EXPECT_NO_THROW(wire::ToJsonText(*probe));
}

// The reader's check works on blocks of 64 bytes and pads the last one, so faults and sequences
// are placed at every offset up to past the first block's end, after ASCII and after other
// multi-byte text; each string must read as utfcpp repairs it whole.
TEST(WireStrings, EveryPlacementOfASequenceReadsAsUtfcppRepairsIt) {
  const std::string pieces[] = {
      "\xe3\x81\x82",      // a valid three-byte sequence
      "\xf0\x9f\x8e\xb1",  // a valid four-byte sequence
      "\x80",              // a lone continuation byte
      "\xff",              // a byte that never occurs
      "\xe3\x81",          // a sequence cut short (at the end of the text, or before ASCII)
      "\xc0\xaf",          // an overlong form
      "\xed\xa0\x80",      // a surrogate
  };
  const std::string prefixes[] = {"", "\xe3\x81\x84\xe3\x81\x86", "\xe3\x81\x84 "};
  for (const std::string& prefix : prefixes) {
    for (const std::string& piece : pieces) {
      for (std::size_t offset = 0; offset <= 72; ++offset) {
        for (const std::size_t tail :
             {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{33}}) {
          const std::string text =
              prefix + std::string(offset, 'a') + piece + std::string(tail, 'b');
          std::string expected;
          utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(expected));
          Probe probe;
          probe.text = text;
          const auto decoded = wire::Decode<Probe>(wire::Encode(probe));
          ASSERT_TRUE(decoded->text);
          ASSERT_EQ(*decoded->text, expected)
              << ToHex(wire::Bytes(text.begin(), text.end())) << " (offset " << offset << ")";
        }
      }
    }
  }
}

TEST(WireStrings, JsonOfARecordBuiltWithInvalidUtf8NeverThrows) {
  Probe probe;
  probe.text = std::string("\xff\xfe", 2);
  std::string text;
  ASSERT_NO_THROW(text = wire::ToJsonText(probe));
  EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos);
}

struct TimestampCase {
  const char* what;
  DateTime time;
  const char* hex;
};

TEST(WireTimestamps, SmallestOfTheThreeFormsAndBack) {
  const TimestampCase cases[] = {
      {"epoch", DateTime::UnixEpoch, "d6ff00000000"},
      {"last second of timestamp 32", *DateTime::FromUnixTime(4'294'967'295), "d6ffffffffff"},
      {"first second past 32 bits", *DateTime::FromUnixTime(4'294'967'296), "d7ff0000000100000000"},
      {"a fraction", *DateTime::FromUnixTime(1, 100), "d7ff0000019000000001"},
      {"last second of timestamp 64",
       *DateTime::FromUnixTime((std::int64_t{1} << 34) - 1, 999'999'900), "d7ffee6b2673ffffffff"},
      {"first second past 34 bits", *DateTime::FromUnixTime(std::int64_t{1} << 34),
       "c70cff000000000000000400000000"},
      {"one second before 1970", *DateTime::FromUnixTime(-1), "c70cff00000000ffffffffffffffff"},
      {"a fraction before 1970", *DateTime::FromUnixTime(-1, 500'000'000),
       "c70cff1dcd6500ffffffffffffffff"},
      {"minimum date-time", DateTime::MinValue, "c70cff00000000fffffff1886e0900"},
      {"maximum date-time", DateTime::MaxValue, "c70cff3b9ac99c0000003afff4417f"},
  };
  for (const TimestampCase& c : cases) {
    EXPECT_EQ(ElementHex(3, [&](Probe& p) { p.time = c.time; }), c.hex) << c.what;
    const DateTime back = wire::Decode<Probe>(ProbeWith(3, c.hex))->time;
    EXPECT_EQ(back.Ticks(), c.time.Ticks()) << c.what;
    EXPECT_EQ(back.Kind(), engine::DateTimeKind::Utc) << c.what;
  }
}

TEST(WireTimestamps, LocalTimeIsWrittenAsUtc) {
  const DateTime utc = *DateTime::FromUnixTime(1'700'000'000);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(ElementHex(3, [&](Probe& p) { p.time = local; }),
            ElementHex(3, [&](Probe& p) { p.time = utc; }));
}

TEST(WireTimestamps, ReaderRefusesOtherExtensionsLengthsAndYears) {
  const char* refused[] = {
      "c0",            // nil
      "d6fe00000000",  // another extension type
      "d5ff0000",      // 2 data bytes
      "c710ff"
      "00000000000000000000000000000000",  // 16 data bytes
      "c70cff00000000fffffff1886e08ff",    // one second before year 1
      "c70cff000000000000003afff44180",    // one second after year 9999
  };
  for (const char* hex : refused) {
    EXPECT_THROW(wire::Decode<Probe>(ProbeWith(3, hex)), wire::DecodeError) << hex;
  }
}

TEST(WireMaps, KeepInsertionOrderAndRefuseDuplicateKeys) {
  const std::string hex = ElementHex(4, [](Probe& p) {
    p.map = wire::OrderedIntMap{{3, 30}, {1, 10}, {2, 20}};
  });
  EXPECT_EQ(hex, "83031e010a0214");
  const auto probe = wire::Decode<Probe>(ProbeWith(4, hex));
  EXPECT_EQ(ToHex(wire::Encode(*probe)), ToHex(ProbeWith(4, hex)));
  EXPECT_EQ(probe->map->Find(1), 10);
  EXPECT_FALSE(probe->map->Find(4).has_value());
  EXPECT_THROW(wire::Decode<Probe>(ProbeWith(4, "81a16101")), wire::DecodeError);  // a str key
  EXPECT_EQ(ElementHex(4, [](Probe& p) { p.map = wire::OrderedIntMap{}; }), "80");
}

// A map of `count` pairs with keys 0, 1, 2 ..., then one more pair with `extraKey`.
wire::Bytes MapWithExtraKey(std::int32_t count, std::int32_t extraKey) {
  wire::Bytes element;
  wire::Writer writer(element);
  writer.MapHeader(static_cast<std::uint32_t>(count + 1));
  for (std::int32_t key = 0; key < count; ++key) {
    writer.Int32(key);
    writer.Int32(-key);
  }
  writer.Int32(extraKey);
  writer.Int32(7);
  return ProbeWith(4, ToHex(element));
}

TEST(WireMaps, ARepeatedKeyAnywhereFailsAndNamesTheKey) {
  // Small maps are compared pair by pair, large ones by sorting their keys: both ways, the
  // repeat of the first key, the last or one in between, and maps without one. The map is
  // checked once its last value is in, so the error names that position.
  struct Case {
    std::int32_t count;
    std::int32_t extraKey;
    bool repeats;
  };
  const Case cases[] = {
      {1, 0, true},  {5, 3, true},     {5, 5, false},        {15, 14, true},
      {16, 9, true}, {40000, 0, true}, {40000, 39999, true}, {40000, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " pairs and key " + std::to_string(c.extraKey));
    const wire::Bytes bytes = MapWithExtraKey(c.count, c.extraKey);
    if (!c.repeats) {
      const auto probe = wire::Decode<Probe>(bytes);
      ASSERT_EQ(probe->map->Size(), static_cast<std::size_t>(c.count) + 1);
      EXPECT_EQ(probe->map->Find(c.extraKey), 7);
      EXPECT_EQ(wire::Encode(*probe), bytes);
      continue;
    }
    try {
      wire::Decode<Probe>(bytes);
      ADD_FAILURE() << "decoded";
    } catch (const wire::DecodeError& error) {
      EXPECT_EQ(error.what(), "Probe.map[" + std::to_string(2 * c.count + 1) +
                                  "]: the map holds key " + std::to_string(c.extraKey) +
                                  " more than once");
    }
  }
}

TEST(WireArrays, NilEmptyAndAnyLength) {
  EXPECT_EQ(ElementHex(5, [](Probe& p) { p.numbers.reset(); }), "c0");
  EXPECT_EQ(ElementHex(5, [](Probe& p) { p.numbers = std::vector<std::int32_t>{}; }), "90");
  EXPECT_THROW(wire::Decode<Probe>(ProbeWith(5, "93017f80")), wire::DecodeError);  // 0x80 is a map
  EXPECT_THROW(wire::Decode<Probe>(ProbeWith(5, "9301a0")), wire::DecodeError);
  EXPECT_EQ(*wire::Decode<Probe>(ProbeWith(5, "92cc80ff"))->numbers,
            (std::vector<std::int32_t>{128, -1}));
}

// The same arrays as an IntArray and as a small array that keeps two numbers in place.
struct SmallArrayProbe {
  wire::IntArray numbers;
  wire::SmallIntArray<2> small;

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&SmallArrayProbe::numbers>(0, "numbers"),
                      wire::Field<&SmallArrayProbe::small>(1, "small"));
};

TEST(WireArrays, ASmallArrayIsAnIntArrayOnTheWireAndOnTheHeapOnlyPastItsPlaces) {
  struct Case {
    const char* hex;
    bool onTheHeap;
  };
  const Case cases[] = {{"c0", false},      {"90", false},
                        {"91ff", false},    {"92cc80ff", false},
                        {"93010203", true}, {"dc0010000102030405060708090a0b0c0d0e0f", true}};
  for (const Case& c : cases) {
    const wire::Bytes bytes = FromHex(std::string("92") + c.hex + c.hex);
    const auto probe = wire::Decode<SmallArrayProbe>(bytes);
    ASSERT_EQ(probe->small.has_value(), probe->numbers.has_value()) << c.hex;
    if (probe->numbers) {
      EXPECT_EQ(std::vector<std::int32_t>(probe->small->begin(), probe->small->end()),
                *probe->numbers)
          << c.hex;
    }
    EXPECT_EQ(wire::detail::HeapOf(probe->small) > 0, c.onTheHeap) << c.hex;
    EXPECT_EQ(ToHex(wire::Encode(*probe)), ToHex(bytes)) << c.hex;
    EXPECT_EQ(wire::ToJson(*probe)["small"], wire::ToJson(*probe)["numbers"]) << c.hex;
  }
  EXPECT_THROW(wire::Decode<SmallArrayProbe>(FromHex("92c091a0")), wire::DecodeError);
  EXPECT_THROW(wire::Decode<SmallArrayProbe>(FromHex("92c080")), wire::DecodeError);
}

TEST(WireReader, TopLevelNilIsNoRecord) {
  EXPECT_EQ(wire::Decode<Probe>(FromHex("c0")), nullptr);
  EXPECT_EQ(ToHex(wire::Encode(wire::Ptr<Probe>())), "c0");
}

TEST(WireReader, MalformedBodiesFail) {
  const char* bodies[] = {
      "",          // nothing at all
      "96",        // the array ends early
      "9600",      // likewise, after one element
      "c1",        // never used in MessagePack
      "a5616263",  // a str cut short
      "01",        // not an array
      "81a16101",  // a map is not a record
  };
  for (const char* hex : bodies) {
    EXPECT_THROW(wire::Decode<Probe>(FromHex(hex)), wire::DecodeError) << hex;
  }
}

TEST(WireReader, HugeCountsFailAtOnceWithoutAllocating) {
  // Five bytes that claim 2^31 elements; the same for a map, a str and a nested array.
  for (const char* hex :
       {"dd80000000", "df80000000", "91dd80000000", "960000c0d6ff00000000c0dd7fffffff"}) {
    try {
      wire::Decode<Probe>(FromHex(hex));
      ADD_FAILURE() << hex << " decoded";
    } catch (const wire::DecodeError& error) {
      EXPECT_NE(std::string(error.what()).find("cannot fit"), std::string::npos)
          << hex << ": " << error.what();
    }
  }
  EXPECT_THROW(wire::Decode<Probe>(FromHex("9300c0db80000000")), wire::DecodeError);
}

TEST(WireReader, NestingIsLimitedTo64Levels) {
  // The record is the first level; an extra element nests the others, skipped but counted.
  const auto nested = [](int depth) {
    std::string extra;
    for (int level = 1; level < depth; ++level) {
      extra += "91";
    }
    auto elements = recordtest::Elements(wire::Encode(Probe{}));
    elements.push_back(FromHex(extra + "c0"));
    return recordtest::ArrayOf(elements);
  };
  EXPECT_NO_THROW(wire::Decode<Probe>(nested(64)));
  EXPECT_THROW(wire::Decode<Probe>(nested(65)), wire::DecodeError);
}

TEST(WireReader, ErrorNamesTheElement) {
  try {
    wire::Decode<Probe>(ProbeWith(2, "c40161"));
    FAIL();
  } catch (const wire::DecodeError& error) {
    EXPECT_STREQ(error.what(), "Probe.text: expected nil or a str, found bin");
  }
}

TEST(BaseRecord, MaintenanceAndShortOrLongArrays) {
  EXPECT_EQ(ToHex(wire::Encode(Orvessa::MessagePackObjectBase{})), "91c0");
  EXPECT_FALSE(wire::Decode<Orvessa::MessagePackObjectBase>(FromHex("90"))->error.has_value());
  const auto maintenance =
      wire::Decode<Orvessa::MessagePackObjectBase>(FromHex("93ab6d61696e74656e616e6365019102"));
  EXPECT_TRUE(maintenance->IsMaintenance());
  EXPECT_FALSE(Orvessa::MessagePackObjectBase(std::string("Maintenance")).IsMaintenance());
}

}  // namespace
