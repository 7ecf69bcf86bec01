#include "tools/recdump/Recdump.h"

#include "records/RecordRegistry.h"
#include "records/wire/Reader.h"

#include <cctype>
#include <optional>
#include <ostream>
#include <string_view>

namespace recdump {

namespace {

constexpr std::string_view kUsage =
    "usage: recdump default <Record>\n"
    "       recdump decode <Record> <hex>\n"
    "       recdump roundtrip <Record> <hex>\n";

std::string ToHex(const wire::Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xf];
  }
  return hex;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Hex digits in pairs; white space between them is ignored.
std::optional<wire::Bytes> FromHex(std::string_view text) {
  wire::Bytes bytes;
  int high = -1;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) {
      return std::nullopt;
    }
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0) {
    return std::nullopt;
  }
  return bytes;
}

int Fail(std::ostream& err, std::string_view message) {
  err << "recdump: " << message << '\n';
  return 1;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 1;
  }
  const std::string& command = args[0];
  const bool takesBytes = command == "decode" || command == "roundtrip";
  if (!(command == "default" || takesBytes) || args.size() != (takesBytes ? 3u : 2u)) {
    err << kUsage;
    return 1;
  }
  const Orvessa::RecordEntry* record = Orvessa::RecordRegistry::Find(args[1]);
  if (record == nullptr) {
    return Fail(err, "no record is named \"" + args[1] + "\"");
  }
  if (command == "default") {
    out << ToHex(record->encodeDefault()) << '\n';
    return 0;
  }
  const std::optional<wire::Bytes> bytes = FromHex(args[2]);
  if (!bytes) {
    return Fail(err, "the bytes must be pairs of hex digits");
  }
  try {
    if (command == "decode") {
      out << record->decodeToJson(*bytes, 2) << '\n';
      return 0;
    }
    const wire::Bytes again = record->roundTrip(*bytes);
    out << ToHex(again) << '\n';
    if (again != *bytes) {
      std::size_t at = 0;
      while (at < again.size() && at < bytes->size() && again[at] == (*bytes)[at]) {
        ++at;
      }
      return Fail(err, "the re-encoded bytes differ from the input from byte " + std::to_string(at));
    }
    return 0;
  } catch (const wire::DecodeError& error) {
    return Fail(err, "cannot decode " + args[1] + ": " + error.what());
  }
}

}  // namespace recdump
