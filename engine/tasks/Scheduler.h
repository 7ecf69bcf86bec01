#pragma once
// The main loop's task runner.

#include "engine/tasks/CancellationToken.h"

#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace engine {

enum class TimeKind { Scaled, Real };

namespace detail {

// One suspended wait, owned by the awaiter in the waiting coroutine's frame. The scheduler keeps
// pointers to these in its lists; a node is never in two lists at once.
struct WaitNode {
  std::coroutine_handle<> handle;
  std::int64_t frame = 0;                    // the frame it started in: it resumes in a later one
  const CancellationToken* token = nullptr;  // the wait's own token (may be empty)
  const CancellationToken* routineToken = nullptr;  // the routine's token (may be empty)
  double deadline = 0.0;                            // Delay: resume at this clock value
  TimeKind timeKind = TimeKind::Scaled;
  const std::function<bool()>* predicate = nullptr;  // WaitUntil
  bool isCancelled = false;                          // set before resuming a cancelled wait
  std::exception_ptr error;                          // a predicate that threw

  bool IsCancellationRequested() const {
    return (token && token->IsCancellationRequested()) ||
           (routineToken && routineToken->IsCancellationRequested());
  }
};

}  // namespace detail

// Resumes the tasks waiting on the frame loop, once per frame at the loop's tasks step:
// first work posted from other threads, then next-frame waits, delays that are due, and
// wait-until conditions that hold. A wait is resumed at the tasks step of a later frame than
// the one it started in, so a task that waits again within a frame always loses a frame.
// Delays read the clock values the loop passes in, so a virtual clock drives them.
//
// A cancelled wait normally ends at the next tasks step. Routines are stopped at once instead
// (ResumeCancelled): their owner is still alive while they unwind.
//
// It also keeps the detached coroutines (forgotten tasks, routines) so that they are freed
// when the scheduler goes, and runs a small pool of worker threads for ToWorkerThread.
//
// One scheduler is the main one at a time (the named static holder the awaitables reach);
// everything but Post and the worker pool is main-thread only.
class Scheduler {
public:
  explicit Scheduler(int workerThreads = 2);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The scheduler of the running engine. Asserts that there is one.
  static Scheduler& Main();
  static bool HasMain();

  // The loop's frame start: this frame's number and clock values in seconds.
  void BeginFrame(std::int64_t frame, double scaledNow, double realNow);
  // The loop's tasks step.
  void RunFrame();
  // Resumes at once, with TaskCanceled, every wait whose token is cancelled.
  void ResumeCancelled();
  std::int64_t Frame() const { return m_Frame; }
  double Now(TimeKind kind) const { return kind == TimeKind::Scaled ? m_ScaledNow : m_RealNow; }

  bool IsMainThread() const { return std::this_thread::get_id() == m_MainThread; }
  // Thread-safe: `work` runs on the main thread at the next tasks step.
  void Post(std::function<void()> work);
  // Blocks the main thread until work has been posted or `timeoutMs` has passed; true when
  // work is waiting. For tests and the headless loop that wait on a worker thread.
  bool WaitForPostedWork(int timeoutMs);
  // Thread-safe: runs `work` on a worker thread.
  void RunOnWorker(std::function<void()> work);

  // How many waits are pending (for tests and the benchmark).
  std::size_t PendingCount() const;

  // Used by the awaitables.
  void AddNextFrame(detail::WaitNode& node) { Add(m_NextFrame, node); }
  void AddTimer(detail::WaitNode& node) { Add(m_Timers, node); }
  void AddCondition(detail::WaitNode& node) { Add(m_Conditions, node); }
  // Detached coroutines; a root may end on a worker thread, hence the lock.
  void AddRoot(std::coroutine_handle<> root);
  void RemoveRoot(std::coroutine_handle<> root);

private:
  void Add(std::vector<detail::WaitNode*>& list, detail::WaitNode& node) {
    node.frame = m_Frame;
    list.push_back(&node);
  }
  void RunPosted();
  template <class IsDue>
  void RunList(std::vector<detail::WaitNode*>& list, std::vector<detail::WaitNode*>& running,
               IsDue isDue);
  void RunNextFrame();
  void RunTimers();
  void RunConditions();
  void WorkerMain();

  std::thread::id m_MainThread;
  std::int64_t m_Frame = 0;
  double m_ScaledNow = 0.0;
  double m_RealNow = 0.0;

  std::vector<detail::WaitNode*> m_NextFrame;
  std::vector<detail::WaitNode*> m_Timers;
  std::vector<detail::WaitNode*> m_Conditions;
  // The lists being resumed, kept for their capacity.
  std::vector<detail::WaitNode*> m_RunningNextFrame;
  std::vector<detail::WaitNode*> m_RunningTimers;
  std::vector<detail::WaitNode*> m_RunningConditions;
  std::mutex m_RootMutex;
  std::unordered_set<void*> m_Roots;

  mutable std::mutex m_PostMutex;
  std::condition_variable m_PostSignal;
  std::vector<std::function<void()>> m_Posted;
  std::vector<std::function<void()>> m_PostedRunning;

  std::mutex m_WorkMutex;
  std::condition_variable m_WorkSignal;
  std::deque<std::function<void()>> m_Work;
  bool m_IsStopping = false;
  std::vector<std::thread> m_Workers;
};

}  // namespace engine
