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

void Scheduler::BeginFrame(std::int64_t frame, double scaledNow, double realNow) {
  m_Frame = frame;
  m_ScaledNow = scaledNow;
  m_RealNow = realNow;
}

void Scheduler::RunFrame() {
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

// Each list is taken whole before anything resumes; waits made meanwhile join the member
// list, and waits started in this frame go back to it untouched.
template <class IsDue>
void Scheduler::RunList(std::vector<detail::WaitNode*>& list,
                        std::vector<detail::WaitNode*>& running, IsDue isDue) {
  running.swap(list);
  for (detail::WaitNode* node : running) {
    if (node->IsCancellationRequested()) {
      node->isCancelled = true;
      node->handle.resume();
    } else if (node->frame < m_Frame && isDue(*node)) {
      node->handle.resume();
    } else {
      list.push_back(node);
    }
  }
  running.clear();
}

void Scheduler::RunNextFrame() {
  RunList(m_NextFrame, m_RunningNextFrame, [](detail::WaitNode&) { return true; });
}

void Scheduler::RunTimers() {
  RunList(m_Timers, m_RunningTimers, [this](detail::WaitNode& node) {
    return Now(node.timeKind) + kDeadlineSlack >= node.deadline;
  });
}

void Scheduler::RunConditions() {
  RunList(m_Conditions, m_RunningConditions, [](detail::WaitNode& node) {
    try {
      return (*node.predicate)();
    } catch (...) {
      node.error = std::current_exception();  // rethrown in the waiting task
      return true;
    }
  });
}

void Scheduler::ResumeCancelled() {
  std::vector<detail::WaitNode*> cancelled;
  for (auto* list : {&m_NextFrame, &m_Timers, &m_Conditions}) {
    std::erase_if(*list, [&cancelled](detail::WaitNode* node) {
      if (!node->IsCancellationRequested()) return false;
      cancelled.push_back(node);
      return true;
    });
  }
  for (detail::WaitNode* node : cancelled) {
    node->isCancelled = true;
    node->handle.resume();
  }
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
