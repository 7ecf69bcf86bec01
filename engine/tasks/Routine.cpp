/*
 * Runs a task detached; the done flag is shared with the promise, so a Routine can be queried
 * after the frame frees itself.
 */
#include "engine/tasks/Routine.h"

#include "engine/tasks/Scheduler.h"

namespace engine {

void Routine::Stop() {
  if (!m_Source || !IsRunning()) return;
  m_Source->Cancel();
  Scheduler::Main().ResumeCancelled();
}

bool Routine::IsRunning() const { return m_IsDone && !*m_IsDone; }

Routine Routine::Start(Task<> task, const CancellationToken& owner) {
  Routine routine;
  routine.m_Source = std::make_shared<CancellationSource>(CancellationSource::Linked(owner));
  routine.m_IsDone = std::make_shared<bool>(false);
  auto handle = task.Release();
  if (!handle) {
    *routine.m_IsDone = true;
    return routine;
  }
  // The body runs inside this call up to its first suspension, so IsRunning may already be false
  // on return.
  detail::StartDetached(handle, handle.promise(), routine.m_Source->Token(), routine.m_IsDone);
  return routine;
}

}  // namespace engine
