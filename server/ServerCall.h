#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/tasks/Task.h"
#include "foundation/dialog/LoadingManager.h"
#include "server/RetryAction.h"

namespace Orvessa {

// The road of one server call that a screen makes on the player's behalf: the loading overlay
// is shown while the call runs and is closed before any dialog opens. A failure other than
// maintenance (whose dialog the server client has opened already) opens the
// communication-failure dialog with `retry`; in both cases the failure then passes on, so the
// caller's operation ends there. `onFailure`, when given, runs first on every failure. A call
// whose routine was stopped only closes the overlay: it did not fail, and nobody is left to
// tell.
class ServerCall {
public:
  using FailureHook = void (*)(const std::exception_ptr& failure);

  template <class T>
  static engine::Task<T> Run(engine::Task<T> call, RetryAction retry,
                             FailureHook onFailure = nullptr);

  static bool IsMaintenance(const std::exception_ptr& failure);

  // The failure half of Run, for a call made without the overlay: the dialog as above, then
  // the failure passes on.
  [[noreturn]] static void Fail(std::exception_ptr failure, const RetryAction& retry,
                                FailureHook onFailure = nullptr);
};

template <class T>
engine::Task<T> ServerCall::Run(engine::Task<T> call, RetryAction retry, FailureHook onFailure) {
  LoadingManager::OpenOverlay();
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
      LoadingManager::CloseOverlay();
      co_return;
    } else {
      T reply = co_await std::move(call);
      LoadingManager::CloseOverlay();
      co_return reply;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  Fail(failure, retry, onFailure);
}

}  // namespace Orvessa
