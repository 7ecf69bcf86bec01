// The record decoder on hostile replies. The first byte picks the record (its index in the
// registry of every record), the rest is the body. A body that decodes must stay within the
// decoder's memory budget, encode to bytes that decode to the same bytes again, and render as
// JSON; one that does not must fail with DecodeError and nothing else.

#include "fuzz/FuzzHeap.h"
#include "records/RecordRegistry.h"
#include "records/wire/Reader.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using Orvessa::RecordEntry;
using Orvessa::RecordRegistry;
using Orvessa::Fuzz::Fail;
using Orvessa::Fuzz::HeapWindow;

// What the records of a body may take beside the decoder's own charge: shared-pointer control
// blocks, rounding of reserved storage and the error text, all within one budget more.
constexpr std::size_t kBudgetsAllowed = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const auto entries = RecordRegistry::Entries();
  const RecordEntry& entry = entries[data[0] % entries.size()];
  const std::span<const std::uint8_t> body(data + 1, size - 1);

  std::size_t peak = 0;
  try {
    HeapWindow window;
    const auto record = entry.decode(body);
    peak = window.Peak();
  } catch (const wire::DecodeError&) {
    return 0;
  }
  if (peak > kBudgetsAllowed * wire::Decoder::MemoryBudget(body.size())) {
    Fail("a decoded body took more heap than twice its memory budget");
  }

  try {
    const wire::Bytes once = entry.roundTrip(body);
    if (entry.roundTrip(once) != once) {
      Fail("a decoded record's bytes decode to different bytes");
    }
    entry.decodeToJson(once, -1);
  } catch (const wire::DecodeError&) {
    Fail("the bytes of a decoded record do not decode");
  }
  return 0;
}
