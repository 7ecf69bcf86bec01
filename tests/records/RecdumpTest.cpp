#include "records/account/UserDto.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"
#include "tools/recdump/Recdump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result Recdump(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = recdump::Run(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(Recdump, DefaultPrintsTheConstructorsBytes) {
  const Result result = Recdump({"default", "UserDto"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, recordtest::ToHex(wire::Encode(Orvessa::UserDto{})) + "\n");
  const auto elements = recordtest::Elements(recordtest::FromHex(result.out));
  EXPECT_EQ(result.out.substr(0, 6), "dc002b");  // array 16 of 43 elements
  ASSERT_EQ(elements.size(), 43u);
  EXPECT_EQ(recordtest::ToHex(elements[28]), "c0");
}

TEST(Recdump, DecodePrintsTheRecordAsJson) {
  const Result result = Recdump({"decode", "MessagePackObjectBase", "93ab6d61696e74656e616e6365019102"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(nlohmann::json::parse(result.out), nlohmann::json::parse(R"({"error": "maintenance"})"));
  EXPECT_EQ(Recdump({"decode", "UserDto", "c0"}).out, "null\n");
}

TEST(Recdump, RoundTripPrintsTheBytesAgainAndFailsWhenTheyDiffer) {
  const Result same = Recdump({"roundtrip", "MstLevelDto", "97 01 02 92 03 04 c0 c0 c0 05"});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "970102920304c0c0c005\n");
  // A wider integer form than needed, and a retired slot holding a value.
  const Result changed = Recdump({"roundtrip", "MstLevelDto", "97d100010292030401c0c005"});
  EXPECT_EQ(changed.status, 1);
  EXPECT_EQ(changed.out, "970102920304c0c0c005\n");
  EXPECT_NE(changed.err.find("differ from the input from byte 1"), std::string::npos) << changed.err;
}

TEST(Recdump, ErrorsGoToStderrWithStatusOne) {
  const std::vector<std::vector<std::string>> failing = {
      {},
      {"show", "UserDto"},
      {"default"},
      {"default", "NoSuchDto"},
      {"decode", "UserDto", "9"},
      {"decode", "UserDto", "zz"},
      {"decode", "UserDto", "dd80000000"},  // claims 2^31 elements in five bytes
  };
  for (const auto& args : failing) {
    const Result result = Recdump(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_NE(Recdump({"decode", "UserDto", "dd80000000"}).err.find("cannot fit"), std::string::npos);
}

}  // namespace
