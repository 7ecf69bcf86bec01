#pragma once
// Waits on the frame loop until a platform call has been answered: tested once per frame, and
// not at all when the answer is already there.

#include "platform/AsyncOperation.h"

#include "engine/tasks/Awaitables.h"

namespace platform {

template <class T>
engine::Task<> WaitForAnswer(AsyncOperation<T> operation) {
  // The awaiter is made in its own statement: GCC 12 destroys some temporaries of a co_await
  // operand twice (here the lambda's copy of the operation, freeing it early).
  auto answered = engine::WaitUntil([operation] { return operation.IsDone(); });
  co_await answered;
}

}  // namespace platform
