/*
 * Shows and checks the wire bytes of a named record from the command line. Run validates the
 * arguments, finds the record in RecordRegistry and collects the bytes from the argument, a file
 * or standard input; the registry entry then does the encoding and decoding. Malformed command
 * lines print the usage text, while later errors go through Fail, which writes one message and
 * supplies the exit status.
 */
#include "tools/recdump/Recdump.h"

#include "records/RecordRegistry.h"
#include "records/wire/Hex.h"
#include "records/wire/Reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>

namespace recdump {

namespace {

constexpr std::string_view kUsage =
    "usage: recdump default <Record>\n"
    "       recdump decode <Record> <hex> | --file <path> | -\n"
    "       recdump roundtrip <Record> <hex> | --file <path> | -\n";

int Fail(std::ostream& err, std::string_view message) {
  err << "recdump: " << message << '\n';
  return 1;
}

// The bytes of a file or of standard input: hex text when it starts with a hex digit or a
// blank, else the bytes as they stand.
std::optional<wire::Bytes> BytesOfStream(std::istream& stream) {
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  // An empty stream counts as a blank and so takes the hex path. The cast is needed because
  // isxdigit and isspace are undefined for negative char values other than EOF.
  const auto first = static_cast<unsigned char>(text.empty() ? ' ' : text.front());
  if (std::isxdigit(first) != 0 || std::isspace(first) != 0) {
    return wire::FromHex(text);
  }
  return wire::Bytes(text.begin(), text.end());
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 1;
  }
  const std::string& command = args[0];
  const bool takesBytes = command == "decode" || command == "roundtrip";
  const bool fromFile = takesBytes && args.size() == 4 && args[2] == "--file";
  // The sizes include the command itself: 2 for default, 3 for hex text or "-", 4 with --file.
  // `decode R --file` has only 3, so "--file" is then taken as the hex text.
  if (!(command == "default" || takesBytes) ||
      args.size() != (takesBytes ? (fromFile ? 4u : 3u) : 2u)) {
    err << kUsage;
    return 1;
  }
  const Orvessa::RecordEntry* record = Orvessa::RecordRegistry::Find(args[1]);
  if (record == nullptr) {
    return Fail(err, "no record is named \"" + args[1] + "\"");
  }
  if (command == "default") {
    out << wire::ToHex(record->encodeDefault()) << '\n';
    return 0;
  }
  std::optional<wire::Bytes> bytes;
  if (fromFile) {
    // Binary mode keeps raw record bytes from newline translation.
    std::ifstream file(args[3], std::ios::binary);
    if (!file) {
      return Fail(err, "cannot read " + args[3]);
    }
    bytes = BytesOfStream(file);
  } else if (args[2] == "-") {
    bytes = BytesOfStream(in);
  } else {
    bytes = wire::FromHex(args[2]);
  }
  if (!bytes) {
    return Fail(err, "the bytes must be pairs of hex digits");
  }
  try {
    if (command == "decode") {
      out << record->decodeToJson(*bytes, 2) << '\n';
      return 0;
    }
    const wire::Bytes again = record->roundTrip(*bytes);
    // Printed before the comparison, so a mismatch still leaves the re-encoded bytes to look at.
    out << wire::ToHex(again) << '\n';
    if (again != *bytes) {
      // With both ends given, mismatch stops at the end of the shorter sequence: if 4 bytes come
      // back that match the first 4 of 5, the reported position is 4.
      const auto firstDifference =
          std::mismatch(again.begin(), again.end(), bytes->begin(), bytes->end());
      const auto at = firstDifference.first - again.begin();
      return Fail(err,
                  "the re-encoded bytes differ from the input from byte " + std::to_string(at));
    }
    return 0;
  } catch (const wire::DecodeError& error) {
    return Fail(err, "cannot decode " + args[1] + ": " + error.what());
  }
}

}  // namespace recdump
