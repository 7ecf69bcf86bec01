// The install-referrer reply parser on any text. A reply is empty, refused with
// InstallReferrerError, or split from the right: the referrer is the text before the last two
// fields, whatever it holds, and both times lie within the calendar. A reply made of a fuzzed
// referrer and two whole-second times reads back to exactly those.

#include "fuzz/FuzzHeap.h"
#include "services/InstallReferrerReply.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using engine::DateTime;
using Orvessa::InstallReferrerData;
using Orvessa::InstallReferrerError;
using Orvessa::ParseInstallReferrerReply;
using Orvessa::Fuzz::Fail;
using Orvessa::Fuzz::HeapWindow;

constexpr std::size_t kHeapPerInputByte = 4;
constexpr std::size_t kHeapSlack = 4 * 1024;

bool WithinCalendar(DateTime time) {
  return time >= DateTime::MinValue && time <= DateTime::MaxValue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  {
    HeapWindow window;
    try {
      const InstallReferrerData parsed = ParseInstallReferrerReply(reply);
      if (reply.empty() != !parsed.referrer.has_value()) {
        Fail("only an empty reply has no referrer");
      }
      if (parsed.referrer && !reply.starts_with(*parsed.referrer + ",")) {
        Fail("the referrer is not the reply's text before its last two fields");
      }
      if (!WithinCalendar(parsed.clickDateTime) || !WithinCalendar(parsed.installBeginDateTime)) {
        Fail("a time outside the calendar");
      }
    } catch (const InstallReferrerError&) {
      if (reply.empty()) {
        Fail("an empty reply was refused");
      }
    }
    if (window.Peak() > kHeapPerInputByte * size + kHeapSlack) {
      Fail("the parser took more heap than a small multiple of its reply");
    }
  }

  // Two times from the first eight bytes (whole seconds within 1970 to 2106), the rest as the
  // referrer.
  if (size < 8) {
    return 0;
  }
  std::uint32_t click = 0;
  std::uint32_t install = 0;
  std::memcpy(&click, data, sizeof click);
  std::memcpy(&install, data + 4, sizeof install);
  const std::string referrer(reply.substr(8));
  const InstallReferrerData made = ParseInstallReferrerReply(
      referrer + "," + std::to_string(click) + "," + std::to_string(install));
  if (made.referrer != referrer ||
      made.clickDateTime != DateTime::UnixEpoch.AddSeconds(static_cast<double>(click)) ||
      made.installBeginDateTime != DateTime::UnixEpoch.AddSeconds(static_cast<double>(install))) {
    Fail("a made reply does not read back to its referrer and times");
  }
  return 0;
}
