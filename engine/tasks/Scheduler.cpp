#include "engine/tasks/Scheduler.h"

#include <cassert>

namespace engine {
namespace {

// The main scheduler: the static holder the awaitables reach.
Scheduler* g_Main = nullptr;

// The frame clock adds up float steps, so a delay of exactly N frames can land a hair short
// of its deadline; a microsecond of slack keeps it on the frame it is due.
constexpr double kDeadlineSlack = 1e-6;

}  // namespace

Scheduler::Scheduler(int workerThreads) : m_MainThread(std::this_thread::get_id()) {
  assert(!g_Main && "one main scheduler at a time");
  g_Main = this;
  for (int i = 0; i < workerThreads; ++i) m_Workers.emplace_back([this] { WorkerMain(); });
}

Scheduler::~Scheduler() {
  {
    std::lock_guard lock(m_WorkMutex);
    m_IsStopping = true;
  }
  m_WorkSignal.notify_all();
  for (std::thread& worker : m_Workers) worker.join();

  // Whatever still waits will never be resumed: free the detached frames (which frees every
  // task they await) and drop the waits that point into them.
  m_NextFrame.clear();
  m_Timers.clear();
  m_Conditions.clear();
  m_Posted.clear();
  std::unordered_set<void*> roots;
  {
    std::lock_guard lock(m_RootMutex);
    roots.swap(m_Roots);
  }
  for (void* root : roots) std::coroutine_handle<>::from_address(root).destroy();
  g_Main = nullptr;
}

Scheduler& Scheduler::Main() {
  assert(g_Main && "no engine is running");
  return *g_Main;
}

bool Scheduler::HasMain() { return g_Main != nullptr; }

void Scheduler::AddRoot(std::coroutine_handle<> root) {
  std::lock_guard lock(m_RootMutex);
  m_Roots.insert(root.address());
}

void Scheduler::RemoveRoot(std::coroutine_handle<> root) {
  std::lock_guard lock(m_RootMutex);
  m_Roots.erase(root.address());
}

void Scheduler::RunFrame(double scaledNow, double realNow) {
  ++m_FrameIndex;
  m_ScaledNow = scaledNow;
  m_RealNow = realNow;
  RunPosted();
  RunNextFrame();
  RunTimers();
  RunConditions();
}

void Scheduler::RunPosted() {
  {
    std::lock_guard lock(m_PostMutex);
    m_PostedRunning.swap(m_Posted);
  }
  for (auto& work : m_PostedRunning) work();
  m_PostedRunning.clear();
}

void Scheduler::RunNextFrame() {
  // Waits made while these run land in m_NextFrame again: they resume next frame.
  m_Running.swap(m_NextFrame);
  for (detail::WaitNode* node : m_Running) {
    node->isCancelled = node->IsCancellationRequested();
    node->handle.resume();
  }
  m_Running.clear();
}

void Scheduler::RunTimers() {
  m_Running.swap(m_Timers);
  for (detail::WaitNode* node : m_Running) {
    if (node->IsCancellationRequested()) {
      node->isCancelled = true;
      node->handle.resume();
    } else if (Now(node->timeKind) + kDeadlineSlack >= node->deadline) {
      node->handle.resume();
    } else {
      m_Timers.push_back(node);
    }
  }
  m_Running.clear();
}

void Scheduler::RunConditions() {
  m_Running.swap(m_Conditions);
  for (detail::WaitNode* node : m_Running) {
    bool isDue = false;
    if (node->IsCancellationRequested()) {
      node->isCancelled = true;
      isDue = true;
    } else {
      try {
        isDue = (*node->predicate)();
      } catch (...) {
        node->error = std::current_exception();
        isDue = true;
      }
    }
    if (isDue)
      node->handle.resume();
    else
      m_Conditions.push_back(node);
  }
  m_Running.clear();
}

void Scheduler::Post(std::function<void()> work) {
  {
    std::lock_guard lock(m_PostMutex);
    m_Posted.push_back(std::move(work));
  }
  m_PostSignal.notify_all();
}

bool Scheduler::WaitForPostedWork(int timeoutMs) {
  std::unique_lock lock(m_PostMutex);
  return m_PostSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return !m_Posted.empty(); });
}

void Scheduler::RunOnWorker(std::function<void()> work) {
  {
    std::lock_guard lock(m_WorkMutex);
    m_Work.push_back(std::move(work));
  }
  m_WorkSignal.notify_one();
}

std::size_t Scheduler::PendingCount() const {
  std::size_t posted = 0;
  {
    std::lock_guard lock(m_PostMutex);
    posted = m_Posted.size();
  }
  return m_NextFrame.size() + m_Timers.size() + m_Conditions.size() + posted;
}

void Scheduler::WorkerMain() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock lock(m_WorkMutex);
      m_WorkSignal.wait(lock, [this] { return m_IsStopping || !m_Work.empty(); });
      if (m_Work.empty()) return;  // stopping, and everything queued has run
      work = std::move(m_Work.front());
      m_Work.pop_front();
    }
    work();
  }
}

}  // namespace engine
