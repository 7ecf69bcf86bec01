#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/tasks/Task.h"
#include "server/RetryAction.h"

namespace Orvessa::Title {

// The road of one server call of the account dialogs: the loading overlay is shown while the
// call runs and is closed before any dialog opens. A failure other than maintenance (whose
// dialog the server client has opened already) opens the communication-failure dialog with
// `retry`; in both cases the failure then passes on, so the caller's operation ends there.
// `onFailure`, when given, runs first on every failure.
class AccountServerCall {
public:
  using FailureHook = void (*)();

  template <class T>
  static engine::Task<T> Run(engine::Task<T> call, RetryAction retry, FailureHook onFailure = nullptr);

private:
  static void OpenOverlay();
  static void CloseOverlay();
  [[noreturn]] static void Fail(std::exception_ptr failure, const RetryAction& retry, FailureHook onFailure);
};

template <class T>
engine::Task<T> AccountServerCall::Run(engine::Task<T> call, RetryAction retry, FailureHook onFailure) {
  OpenOverlay();
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
      CloseOverlay();
      co_return;
    } else {
      T reply = co_await std::move(call);
      CloseOverlay();
      co_return reply;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  Fail(failure, retry, onFailure);
}

}  // namespace Orvessa::Title
