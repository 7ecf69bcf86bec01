#pragma once
// Task<T>: a coroutine resumed on the main loop.
//
// A Task is lazy: its body starts when it is awaited, forgotten or started as a routine. The
// awaiting coroutine is resumed when the task ends (symmetric transfer, no recursion), and an
// exception thrown inside travels through co_await with its own type. A task inherits the
// routine token of the coroutine that awaits it, so stopping a routine ends every wait below
// it with TaskCanceled.
//
// Hazards:
//  * Never make a coroutine from a lambda with captures that outlives the statement: the lambda
//    object dies before the body resumes. Write a function and pass what it needs as parameters.
//  * g++ 12 miscompiles a lambda that captures by value something with a destructor (a string,
//    a shared_ptr, a SceneLoad), or a braced temporary of such a type, when it is written inside
//    a co_await expression: the capture is destroyed twice. Name it on the line before:
//      auto isLoaded = [load] { return load.IsDone(); };
//      co_await WaitUntil(isLoaded);
//    Captures by reference and of plain values are not affected.

#include "engine/tasks/CancellationToken.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// Thrown from a wait whose token (its own, or its routine's) was cancelled.
class TaskCanceled : public std::runtime_error {
public:
  TaskCanceled() : std::runtime_error("task canceled") {}
};

template <class T = void>
class Task;

namespace detail {

class PromiseBase {
public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
      return handle.promise().OnFinalSuspend(handle);
    }
    void await_resume() const noexcept {}
  };

  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { m_Exception = std::current_exception(); }

  // The token every wait in this coroutine also watches (its routine's; none for a plain task).
  const CancellationToken& RoutineToken() const { return m_RoutineToken; }
  void SetRoutineToken(CancellationToken token) { m_RoutineToken = std::move(token); }
  void SetContinuation(std::coroutine_handle<> continuation) { m_Continuation = continuation; }
  // A detached coroutine frees itself at its end and reports a failure to the unhandled log.
  void Detach(std::shared_ptr<bool> doneFlag) {
    m_IsDetached = true;
    m_DoneFlag = std::move(doneFlag);
  }
  bool HasFailed() const { return m_Exception != nullptr; }
  std::exception_ptr Exception() const { return m_Exception; }

  // Where a finished body goes: to its awaiting coroutine, or, when detached, it frees itself.
  std::coroutine_handle<> OnFinalSuspend(std::coroutine_handle<> self) noexcept;

protected:
  void RethrowIfFailed() const {
    if (m_Exception) std::rethrow_exception(m_Exception);
  }

private:
  std::coroutine_handle<> m_Continuation;
  std::exception_ptr m_Exception;
  CancellationToken m_RoutineToken;
  std::shared_ptr<bool> m_DoneFlag;
  bool m_IsDetached = false;
};

template <class T>
class Promise final : public PromiseBase {
public:
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& value) {
    m_Value.emplace(std::forward<U>(value));
  }
  T TakeResult() {
    RethrowIfFailed();
    assert(m_Value.has_value());
    return std::move(*m_Value);
  }

private:
  std::optional<T> m_Value;
};

template <>
class Promise<void> final : public PromiseBase {
public:
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void TakeResult() const { RethrowIfFailed(); }
};

// Starts a task's frame with nobody awaiting it: the frame frees itself at its end and a
// failure other than TaskCanceled goes to the unhandled-error log. `doneFlag`, when given, is
// set once the body has ended. Used by Forget and routines.
void StartDetached(std::coroutine_handle<> handle, PromiseBase& promise,
                   CancellationToken routineToken, std::shared_ptr<bool> doneFlag = {});

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : m_Handle(handle) {}
  Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsValid() const { return static_cast<bool>(m_Handle); }
  bool IsDone() const { return m_Handle && m_Handle.done(); }

  struct Awaiter {
    Handle handle;
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
      static_assert(std::is_base_of_v<detail::PromiseBase, P>,
                    "Tasks are awaited from Task coroutines");
      handle.promise().SetRoutineToken(awaiting.promise().RoutineToken());
      handle.promise().SetContinuation(awaiting);
      return handle;
    }
    T await_resume() {
      assert(handle && "awaiting an empty Task");
      return handle.promise().TakeResult();
    }
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{m_Handle}; }
  Awaiter operator co_await() const&& noexcept { return Awaiter{m_Handle}; }

  // Gives up ownership of the frame (Forget, routines and WhenAll take it).
  Handle Release() { return std::exchange(m_Handle, {}); }

private:
  void Reset() {
    if (m_Handle) std::exchange(m_Handle, {}).destroy();
  }
  Handle m_Handle;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(Task<T>::Handle::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(Task<void>::Handle::from_promise(*this));
}
}  // namespace detail

// Starts `task` with nobody waiting for it. When it ends with an exception other than
// TaskCanceled, one line goes to the unhandled-error log ("Unhandled exception in a forgotten
// task: <what>") and the loop goes on. Main thread only; needs a running Scheduler.
template <class T>
void Forget(Task<T> task) {
  auto handle = task.Release();
  if (!handle) return;
  detail::StartDetached(handle, handle.promise(), {});
}

}  // namespace engine
