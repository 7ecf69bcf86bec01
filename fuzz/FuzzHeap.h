#pragma once
// What the fuzz targets check besides the sanitizers: the peak heap of one call, counted through
// the sanitizer allocator's hooks, and a failed property stopping the run as a crash would.

#include <cstddef>
#include <string_view>

namespace Orvessa::Fuzz {

// Counts the heap handed out and given back on this thread while it exists (the targets are
// single-threaded; libFuzzer's own threads allocate nothing in between).
class HeapWindow {
public:
  HeapWindow();
  ~HeapWindow();
  HeapWindow(const HeapWindow&) = delete;
  HeapWindow& operator=(const HeapWindow&) = delete;

  // The most bytes held at once since the window opened.
  std::size_t Peak() const;
};

// Prints the failed property and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(std::string_view property);

}  // namespace Orvessa::Fuzz
