// The scripted player's script reader on any text, with the program's own steps. A script is
// read whole or refused with one error line; every step read is made, on a line of the text, in
// line order.

#include "app/script/PlayerSteps.h"
#include "app/script/ScriptReader.h"
#include "fuzz/FuzzHeap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using Orvessa::Fuzz::Fail;
using Orvessa::Fuzz::HeapWindow;
using namespace Orvessa::Script;

// Each line of text becomes one entry with its name, argument and step.
constexpr std::size_t kHeapPerInputByte = 64;
constexpr std::size_t kHeapSlack = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StepRegistry kSteps = PlayerSteps();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  HeapWindow window;
  const ScriptRead read = ReadScript(text, kSteps, "fuzz.script");
  if (!read.error.empty()) {
    if (read.error.find('\n') != std::string_view::npos) {
      Fail("a refused script's error is more than one line");
    }
  } else {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const ScriptEntry& entry : read.script.entries) {
      if (entry.step == nullptr || entry.line <= previous || entry.line > lines) {
        Fail("a step read is unmade or out of line order");
      }
      previous = entry.line;
    }
  }
  if (window.Peak() > kHeapPerInputByte * size + kHeapSlack) {
    Fail("the reader took more heap than a small multiple of its script");
  }
  return 0;
}
