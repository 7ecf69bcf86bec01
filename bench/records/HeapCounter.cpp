/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * keep counts while a Window is open. The counts are globals shared by all threads and a Window
 * holds nothing itself, so windows must not overlap: opening one zeroes the counts, and closing
 * one stops the counting.
 */
#include "bench/records/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchheap {

namespace {

// Counting costs two malloc_usable_size calls per block, which would burden the timed loops
// of this program's own allocations only; so it runs only inside a Window.
std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};
std::atomic<std::int64_t> g_allocations{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  if (g_counting.load(std::memory_order_relaxed)) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // The usable size may exceed the request, but Release can find the same figure from the
    // pointer alone, so both sides cancel out.
    const auto usable = static_cast<std::int64_t>(malloc_usable_size(block));
    const std::int64_t now = g_current.fetch_add(usable, std::memory_order_relaxed) + usable;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this thread's total is stored or
    // another thread has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
  }
  return block;
}

void Release(void* block) {
  if (block == nullptr) {
    return;
  }
  if (g_counting.load(std::memory_order_relaxed)) {
    // The size has to be read before free, while the block is still valid.
    g_current.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                        std::memory_order_relaxed);
  }
  std::free(block);
}

}  // namespace

Window::Window() {
  g_current.store(0, std::memory_order_relaxed);
  g_peak.store(0, std::memory_order_relaxed);
  g_allocations.store(0, std::memory_order_relaxed);
  g_counting.store(true, std::memory_order_relaxed);
}

Window::~Window() { g_counting.store(false, std::memory_order_relaxed); }

std::size_t Window::Peak() const {
  return static_cast<std::size_t>(g_peak.load(std::memory_order_relaxed));
}

std::size_t Window::Current() const {
  const std::int64_t current = g_current.load(std::memory_order_relaxed);
  // Freeing a block from before the window takes the count below zero: 64 bytes freed with nothing
  // allocated gives -64, reported as 0.
  return current < 0 ? 0 : static_cast<std::size_t>(current);
}

std::size_t Window::Allocations() const {
  return static_cast<std::size_t>(g_allocations.load(std::memory_order_relaxed));
}

std::size_t ProcessHeapInUse() { return mallinfo2().uordblks; }

}  // namespace benchheap

void* operator new(std::size_t size) { return benchheap::Allocate(size); }
void* operator new[](std::size_t size) { return benchheap::Allocate(size); }
void operator delete(void* block) noexcept { benchheap::Release(block); }
void operator delete[](void* block) noexcept { benchheap::Release(block); }
void operator delete(void* block, std::size_t) noexcept { benchheap::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { benchheap::Release(block); }
