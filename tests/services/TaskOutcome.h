#pragma once
// Runs a task on the headless loop and keeps how it ended, so that a test can advance frames
// and then look at the result or the failure.

#include "engine/tasks/Failures.h"
#include "engine/tasks/Task.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Orvessa::testing {

struct Done {};

template <class T>
struct TaskOutcome {
  bool isDone = false;
  std::optional<T> value;
  std::exception_ptr error;

  // The failure's text; empty when it did not fail.
  std::string ErrorText() const { return error ? engine::FailureText(error) : std::string(); }
};

template <class T>
using OutcomeOf = TaskOutcome<std::conditional_t<std::is_void_v<T>, Done, T>>;

namespace detail {
template <class T>
engine::Task<> Capture(engine::Task<T> task, std::shared_ptr<OutcomeOf<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      outcome->value = Done{};
    } else {
      outcome->value = co_await task;
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->isDone = true;
}
}  // namespace detail

// Starts `task` now (it runs until its first wait); the outcome fills in as frames run.
template <class T>
std::shared_ptr<OutcomeOf<T>> Start(engine::Task<T> task) {
  auto outcome = std::make_shared<OutcomeOf<T>>();
  engine::Forget(detail::Capture<T>(std::move(task), outcome));
  return outcome;
}

}  // namespace Orvessa::testing
