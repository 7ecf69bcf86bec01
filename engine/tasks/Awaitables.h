#pragma once
// What a task can wait for on the frame loop. Each is awaited at once (`co_await NextFrame();`)
// and is cheap: no coroutine frame of its own. A wait whose token, or whose routine's token,
// is cancelled ends at the next tasks step by throwing TaskCanceled.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

#include <cassert>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// The part every frame-loop wait shares: remember the waiting coroutine and its tokens, and on
// resumption throw when the wait was cancelled.
class FrameWait {
public:
  explicit FrameWait(CancellationToken token) : m_Token(std::move(token)) {}
  FrameWait(const FrameWait&) = delete;
  FrameWait& operator=(const FrameWait&) = delete;
  FrameWait(FrameWait&&) = default;

  bool await_ready() const noexcept { return false; }
  void await_resume() const {
    if (m_Node.error) std::rethrow_exception(m_Node.error);
    if (m_Node.isCancelled) throw TaskCanceled();
  }

protected:
  // Null when the wait is cancelled already: it then goes on at once and throws.
  template <class P>
  WaitNode* Prepare(std::coroutine_handle<P> awaiting) {
    static_assert(std::is_base_of_v<PromiseBase, P>,
                  "frame waits are awaited from Task coroutines");
    assert(Scheduler::Main().IsMainThread() && "frame waits belong to the main thread");
    m_Node.handle = awaiting;
    m_Node.token = m_Token.CanBeCancelled() ? &m_Token : nullptr;
    const CancellationToken& routine = awaiting.promise().RoutineToken();
    m_Node.routineToken = routine.CanBeCancelled() ? &routine : nullptr;
    if (m_Node.IsCancellationRequested()) {
      m_Node.isCancelled = true;
      return nullptr;
    }
    return &m_Node;
  }

  CancellationToken m_Token;
  WaitNode m_Node;
};

class NextFrameAwaiter : public FrameWait {
public:
  using FrameWait::FrameWait;
  template <class P>
  bool await_suspend(std::coroutine_handle<P> awaiting) {
    WaitNode* node = Prepare(awaiting);
    if (node) Scheduler::Main().AddNextFrame(*node);
    return node != nullptr;
  }
};

class DelayAwaiter : public FrameWait {
public:
  DelayAwaiter(int milliseconds, TimeKind kind, CancellationToken token)
      : FrameWait(std::move(token)), m_Milliseconds(milliseconds), m_Kind(kind) {}
  template <class P>
  bool await_suspend(std::coroutine_handle<P> awaiting) {
    Scheduler& scheduler = Scheduler::Main();
    WaitNode* node = Prepare(awaiting);
    if (!node) return false;
    node->timeKind = m_Kind;
    node->deadline = scheduler.Now(m_Kind) + m_Milliseconds / 1000.0;
    scheduler.AddTimer(*node);
    return true;
  }

private:
  int m_Milliseconds;
  TimeKind m_Kind;
};

class WaitUntilAwaiter : public FrameWait {
public:
  WaitUntilAwaiter(std::function<bool()> predicate, CancellationToken token)
      : FrameWait(std::move(token)), m_Predicate(std::move(predicate)) {}
  // A condition that already holds (and no cancel) goes on without losing a frame.
  bool await_ready() {
    if (m_Token.IsCancellationRequested()) return false;
    return m_Predicate();
  }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> awaiting) {
    WaitNode* node = Prepare(awaiting);
    if (!node) return false;
    node->predicate = &m_Predicate;
    Scheduler::Main().AddCondition(*node);
    return true;
  }

private:
  std::function<bool()> m_Predicate;
};

class ToMainThreadAwaiter {
public:
  bool await_ready() const { return Scheduler::Main().IsMainThread(); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    Scheduler::Main().Post([awaiting] { awaiting.resume(); });
  }
  void await_resume() const noexcept {}
};

class ToWorkerThreadAwaiter {
public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) {
    Scheduler::Main().RunOnWorker([awaiting] { awaiting.resume(); });
  }
  void await_resume() const noexcept {}
};

// Runs one task of a WhenAll and tells the group when it has ended.
struct WhenAllGroup {
  std::size_t remaining = 0;
  std::coroutine_handle<> parent;
};

class WhenAllChild {
public:
  class promise_type : public PromiseBase {
  public:
    WhenAllChild get_return_object() noexcept {
      return WhenAllChild(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    void return_void() const noexcept {}
    struct Final {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        WhenAllGroup& group = *self.promise().group;
        if (--group.remaining == 0) return group.parent;
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    Final final_suspend() const noexcept { return {}; }
    WhenAllGroup* group = nullptr;
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit WhenAllChild(Handle handle) : m_Handle(handle) {}
  WhenAllChild(WhenAllChild&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  WhenAllChild& operator=(WhenAllChild&&) = delete;
  ~WhenAllChild() {
    if (m_Handle) m_Handle.destroy();
  }
  Handle GetHandle() const { return m_Handle; }

private:
  Handle m_Handle;
};

template <class T>
WhenAllChild RunWhenAllChild(Task<T>& task, std::optional<T>& result, std::exception_ptr& error) {
  try {
    result.emplace(co_await task);
  } catch (...) {
    error = std::current_exception();
  }
}
inline WhenAllChild RunWhenAllChild(Task<void>& task, std::optional<bool>& result,
                                    std::exception_ptr& error) {
  try {
    co_await task;
    result.emplace(true);
  } catch (...) {
    error = std::current_exception();
  }
}

template <class T>
class WhenAllAwaiter {
  using Slot = std::conditional_t<std::is_void_v<T>, bool, T>;

public:
  explicit WhenAllAwaiter(std::vector<Task<T>> tasks)
      : m_Tasks(std::move(tasks)), m_Results(m_Tasks.size()), m_Errors(m_Tasks.size()) {}

  bool await_ready() const noexcept { return m_Tasks.empty(); }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> awaiting) {
    m_Group.parent = awaiting;
    // One extra count, so that tasks ending at once do not resume the parent from this loop.
    m_Group.remaining = m_Tasks.size() + 1;
    m_Children.reserve(m_Tasks.size());
    for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
      m_Children.push_back(RunWhenAllChild(m_Tasks[i], m_Results[i], m_Errors[i]));
      auto& promise = m_Children.back().GetHandle().promise();
      promise.group = &m_Group;
      promise.SetRoutineToken(awaiting.promise().RoutineToken());
      m_Children.back().GetHandle().resume();
    }
    return --m_Group.remaining != 0;
  }
  // All tasks have ended; the first failure in list order is rethrown.
  auto await_resume() {
    for (auto& error : m_Errors)
      if (error) std::rethrow_exception(error);
    if constexpr (std::is_void_v<T>) {
      return;
    } else {
      std::vector<T> values;
      values.reserve(m_Results.size());
      for (auto& result : m_Results) values.push_back(std::move(*result));
      return values;
    }
  }

private:
  std::vector<Task<T>> m_Tasks;
  std::vector<std::optional<Slot>> m_Results;
  std::vector<std::exception_ptr> m_Errors;
  std::vector<WhenAllChild> m_Children;
  WhenAllGroup m_Group;
};

}  // namespace detail

// Resumes at the next frame's tasks step.
inline detail::NextFrameAwaiter NextFrame(CancellationToken token = {}) {
  return detail::NextFrameAwaiter(std::move(token));
}

// Resumes at the first tasks step whose clock (scaled game time or unscaled real time) is at
// least `milliseconds` past the clock of the frame that started the wait; never the same frame.
inline detail::DelayAwaiter Delay(int milliseconds, TimeKind kind = TimeKind::Scaled,
                                  CancellationToken token = {}) {
  return detail::DelayAwaiter(milliseconds, kind, std::move(token));
}

// Goes on at once when `predicate` holds; else tests it once per frame at the tasks step.
inline detail::WaitUntilAwaiter WaitUntil(std::function<bool()> predicate,
                                          CancellationToken token = {}) {
  return detail::WaitUntilAwaiter(std::move(predicate), std::move(token));
}

// From a worker thread: resumes on the main thread at the next tasks step. On the main thread
// it goes on at once.
inline detail::ToMainThreadAwaiter ToMainThread() { return {}; }
inline detail::ToMainThreadAwaiter SwitchToMainThread() { return {}; }

// Resumes on one of the scheduler's worker threads. The task must come back with ToMainThread
// before it touches objects, scenes or settings.
inline detail::ToWorkerThreadAwaiter ToWorkerThread() { return {}; }

// Runs the tasks side by side and resumes when all have ended; their values in list order.
template <class T>
detail::WhenAllAwaiter<T> WhenAll(std::vector<Task<T>> tasks) {
  return detail::WhenAllAwaiter<T>(std::move(tasks));
}
template <class... Tasks>
requires(std::is_same_v<Tasks, Task<void>>&&...) detail::WhenAllAwaiter<void> WhenAll(
    Tasks... tasks) {
  std::vector<Task<void>> list;
  (list.push_back(std::move(tasks)), ...);
  return detail::WhenAllAwaiter<void>(std::move(list));
}

}  // namespace engine
