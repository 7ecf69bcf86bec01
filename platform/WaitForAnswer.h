#pragma once
// Waits on the frame loop until a platform call has been answered: tested once per frame, and
// not at all when the answer is already there.

#include "platform/AsyncOperation.h"

#include "engine/tasks/Awaitables.h"

#include <functional>

namespace platform {

template <class T>
engine::Task<> WaitForAnswer(AsyncOperation<T> operation) {
  // Named, not a temporary inside the co_await: GCC 12 destroys a lambda temporary's captures
  // once too often when it is converted inside a co_await operand.
  std::function<bool()> isAnswered = [operation] { return operation.IsDone(); };
  co_await engine::WaitUntil(std::move(isAnswered));
}

}  // namespace platform
