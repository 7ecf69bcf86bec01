#pragma once
// Counts the heap that operator new hands out in this program, so a benchmark can report the
// peak heap of one operation. (msgpack-cxx's zone allocates with malloc, which this does not
// see; ProcessHeapInUse measures that.)

#include <cstddef>

namespace benchheap {

// Counts what operator new hands out, and what is given back, while it exists.
class Window {
public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The most bytes held at once since the window opened, and the bytes held now.
  std::size_t Peak() const;
  std::size_t Current() const;
  // The blocks handed out since the window opened.
  std::size_t Allocations() const;
};

// Bytes of the C heap in use, all allocators together (glibc's mallinfo2).
std::size_t ProcessHeapInUse();

}  // namespace benchheap
