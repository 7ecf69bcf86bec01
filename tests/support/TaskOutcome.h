#pragma once
// How an awaited task ended, for tests that start one and run frames: not yet, with its value,
// or with its failure, and at which frame.
//
//   const auto outcome = testsupport::Start(controller.Load());
//   ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 60));
//   ASSERT_TRUE(outcome->Succeeded()) << outcome->ErrorText();

#include "engine/core/Engine.h"
#include "engine/tasks/Failures.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace testsupport {

struct OutcomeState {
  bool isDone = false;
  std::exception_ptr error;
  // The frame in which it ended; -1 while it runs.
  std::int64_t endFrame = -1;

  bool Succeeded() const { return isDone && !error; }
  template <class E>
  bool Failed() const {
    return engine::Holds<E>(error);
  }
  // The failure's text; empty when it did not fail.
  std::string ErrorText() const { return error ? engine::FailureText(error) : std::string(); }
};

// The outcome of a Task<T>: `value` holds what it returned once it has succeeded.
template <class T = void>
struct Outcome : OutcomeState {
  T value{};
};

template <>
struct Outcome<void> : OutcomeState {};

// Awaits `task` and keeps how it ended in `outcome` (for a task that something else runs, a
// routine say; Start runs it on its own).
template <class T>
engine::Task<> Capture(engine::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome->value = co_await std::move(task);
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
  outcome->endFrame =
      engine::Engine::HasCurrent() ? engine::Engine::Current().GetTime().FrameCount() : -1;
  outcome->isDone = true;
}

// Starts `task` now (it runs until its first wait); the outcome fills in as frames run.
template <class T>
std::shared_ptr<Outcome<T>> Start(engine::Task<T> task) {
  auto outcome = std::make_shared<Outcome<T>>();
  engine::Forget(Capture<T>(std::move(task), outcome));
  return outcome;
}

}  // namespace testsupport
