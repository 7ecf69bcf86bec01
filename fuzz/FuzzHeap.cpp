/*
 * Tallies heap bytes through two sanitizer allocator hooks, in thread-local counters that a window
 * resets when it opens. The window object holds no state of its own, so windows on one thread must
 * not overlap: a second would zero the first one's counts and stop its counting on closing.
 */
#include "fuzz/FuzzHeap.h"

#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>

namespace Orvessa::Fuzz {

namespace {

thread_local bool t_Counting = false;
thread_local std::size_t t_Held = 0;
thread_local std::size_t t_Peak = 0;

void OnMalloc(const volatile void*, std::size_t size) {
  if (!t_Counting) {
    return;
  }
  t_Held += size;
  if (t_Held > t_Peak) {
    t_Peak = t_Held;
  }
}

void OnFree(const volatile void* pointer) {
  if (!t_Counting || pointer == nullptr) {
    return;
  }
  // Still owned here: the hook runs before the block is given back.
  const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(pointer));
  // A block allocated before the window opened may be freed inside it, so the subtraction stops at
  // 0 instead of wrapping.
  t_Held = size > t_Held ? 0 : t_Held - size;
}

const bool kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;

}  // namespace

HeapWindow::HeapWindow() {
  if (!kHooksInstalled) {
    Fail("the sanitizer allocator's hooks could not be installed");
  }
  t_Held = 0;
  t_Peak = 0;
  t_Counting = true;
}

HeapWindow::~HeapWindow() { t_Counting = false; }

std::size_t HeapWindow::Peak() const { return t_Peak; }

void Fail(std::string_view property) {
  std::fprintf(stderr, "fuzz property failed: %.*s\n", static_cast<int>(property.size()),
               property.data());
  std::abort();
}

}  // namespace Orvessa::Fuzz
