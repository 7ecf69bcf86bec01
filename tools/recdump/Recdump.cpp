#include "tools/recdump/Recdump.h"

#include "records/RecordRegistry.h"
#include "records/wire/Hex.h"
#include "records/wire/Reader.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>

namespace recdump {

namespace {

constexpr std::string_view kUsage =
    "usage: recdump default <Record>\n"
    "       recdump decode <Record> <hex>\n"
    "       recdump roundtrip <Record> <hex>\n";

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
    out << wire::ToHex(record->encodeDefault()) << '\n';
    return 0;
  }
  const std::optional<wire::Bytes> bytes = wire::FromHex(args[2]);
  if (!bytes) {
    return Fail(err, "the bytes must be pairs of hex digits");
  }
  try {
    if (command == "decode") {
      out << record->decodeToJson(*bytes, 2) << '\n';
      return 0;
    }
    const wire::Bytes again = record->roundTrip(*bytes);
    out << wire::ToHex(again) << '\n';
    if (again != *bytes) {
      const auto firstDifference = std::mismatch(again.begin(), again.end(), bytes->begin(), bytes->end());
      const auto at = firstDifference.first - again.begin();
      return Fail(err, "the re-encoded bytes differ from the input from byte " + std::to_string(at));
    }
    return 0;
  } catch (const wire::DecodeError& error) {
    return Fail(err, "cannot decode " + args[1] + ": " + error.what());
  }
}

}  // namespace recdump
