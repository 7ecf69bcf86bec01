/*
 * Drives the default, decode and roundtrip commands through recdump::Run, with string streams in
 * place of the process's own, and checks the status, output and error text apart from one another.
 * Much of the expected output is computed with the codec from the same record, and the rest is
 * written out by hand. Input bytes come from an argument, standard input or a file, and from the
 * last two they may be raw or hex text.
 */
#include "records/account/UserDto.h"
#include "records/home/HomeMpo.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"
#include "tests/records/RecordTestSupport.h"
#include "tools/recdump/Recdump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

// Runs recdump with `input` as its standard input.
Result Recdump(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = recdump::Run(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Recdump, DefaultPrintsTheConstructorsBytes) {
  const Result result = Recdump({"default", "UserDto"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, recordtest::ToHex(wire::Encode(Orvessa::UserDto{})) + "\n");
  const auto elements = recordtest::Elements(recordtest::FromHex(result.out));
  EXPECT_EQ(result.out.substr(0, 6), "dc002b");  // array 16 of 43 elements
  ASSERT_EQ(elements.size(), 43u);
  // Elements 21 to 27 are zeros and 28 is the first nil after them, so keys shifted by one would
  // show here.
  EXPECT_EQ(recordtest::ToHex(elements[28]), "c0");
}

TEST(Recdump, DecodePrintsTheRecordAsJson) {
  // The array has three elements but the record has one key. The number 1 and the array [2] after
  // the text are skipped and leave nothing in the JSON.
  const Result result =
      Recdump({"decode", "MessagePackObjectBase", "93ab6d61696e74656e616e6365019102"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(nlohmann::json::parse(result.out),
            nlohmann::json::parse(R"({"error": "maintenance"})"));
  EXPECT_EQ(Recdump({"decode", "UserDto", "c0"}).out, "null\n");
}

TEST(Recdump, RoundTripPrintsTheBytesAgainAndFailsWhenTheyDiffer) {
  // Spaces between the digit pairs are accepted on input, and the output is printed without them.
  const Result same = Recdump({"roundtrip", "MstLevelDto", "97 01 02 92 03 04 c0 c0 c0 05"});
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.out, "970102920304c0c0c005\n");
  // A wider integer form than needed, and a retired slot holding a value.
  const Result changed = Recdump({"roundtrip", "MstLevelDto", "97d100010292030401c0c005"});
  EXPECT_EQ(changed.status, 1);
  // The bytes are still printed on a mismatch. Encoding gives 1 its one-byte form and the retired
  // slot nil, so the first difference is at byte 1: d1 in the input against 01.
  EXPECT_EQ(changed.out, "970102920304c0c0c005\n");
  EXPECT_NE(changed.err.find("differ from the input from byte 1"), std::string::npos)
      << changed.err;
}

TEST(Recdump, ErrorsGoToStderrWithStatusOne) {
  // The cases run from no command at all to bytes that are no record: 9 is half a digit pair and
  // zz is not hex.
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

// A temporary file holding `content`, removed with the object.
class TempFile {
public:
  // The name depends only on the process id, so two objects alive at once would share one file.
  // The test below makes one per loop pass.
  explicit TempFile(const std::string& content)
      : m_Path(std::filesystem::temp_directory_path() /
               ("recdump_test_" + std::to_string(::getpid()) + ".bin")) {
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // content is complete before the tool opens the file.
    std::ofstream(m_Path, std::ios::binary) << content;
  }
  ~TempFile() { std::filesystem::remove(m_Path); }
  std::string Path() const { return m_Path.string(); }

private:
  std::filesystem::path m_Path;
};

TEST(Recdump, BytesComeFromAFileOrStandardInputRawOrAsHex) {
  // A home reply of a long-time player: far more than one argument can hold.
  const wire::Bytes home =
      wire::Encode(Orvessa::fixtures::HomeReply(Orvessa::fixtures::LargeHomeShape()));
  // Guards the fixture: should it shrink, this test would no longer cover large input.
  ASSERT_GT(home.size(), 200'000u);
  const std::string raw(home.begin(), home.end());
  // The newlines on both sides check that white space round the digits does not keep the content
  // from being read as hex.
  const std::string hex = "\n" + recordtest::ToHex(home) + "\n";
  const std::string json =
      wire::JsonText(wire::ToJson(*wire::Decode<Orvessa::HomeMpo>(home)), 2) + "\n";
  for (const std::string& content : {raw, hex}) {
    SCOPED_TRACE(content == raw ? "raw" : "hex");
    const TempFile file(content);
    const Result fromFile = Recdump({"decode", "HomeMpo", "--file", file.Path()});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, json);
    const Result fromInput = Recdump({"roundtrip", "HomeMpo", "-"}, content);
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, recordtest::ToHex(home) + "\n");
  }
  EXPECT_EQ(Recdump({"decode", "UserDto", "-"}, "c0").out, "null\n");    // hex text
  EXPECT_EQ(Recdump({"decode", "UserDto", "-"}, "\xc0").out, "null\n");  // the byte itself

  const Result missing = Recdump({"decode", "HomeMpo", "--file", "/nonexistent/reply.bin"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "recdump: cannot read /nonexistent/reply.bin\n");
  // A file option without its path, a surplus argument after the dash, and a source of bytes for a
  // command that takes none.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"decode", "HomeMpo", "--file"},
                                             {"decode", "HomeMpo", "-", "x"},
                                             {"default", "HomeMpo", "-"}}) {
    EXPECT_EQ(Recdump(args).status, 1);
  }
  EXPECT_EQ(Recdump({"decode", "HomeMpo", "-"}, "").status, 1);  // nothing is no record
  // The two characters are reported as bad hex and not decoded as the raw bytes 39 and 78.
  EXPECT_EQ(Recdump({"decode", "HomeMpo", "-"}, "9x").err,
            "recdump: the bytes must be pairs of hex digits\n");
}

}  // namespace
