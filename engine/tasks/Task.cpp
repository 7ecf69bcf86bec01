#include "engine/tasks/Task.h"

#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"

#include <string>

namespace engine::detail {
namespace {

// One line per failure that nobody awaited; a cancellation is how a routine or a bound wait
// ends normally and is not reported.
void ReportUnhandled(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TaskCanceled&) {
  } catch (const std::exception& error) {
    Log::Unhandled(std::string("Unhandled exception in a forgotten task: ") + error.what());
  } catch (...) {
    Log::Unhandled("Unhandled exception in a forgotten task: unknown exception");
  }
}

}  // namespace

std::coroutine_handle<> PromiseBase::OnFinalSuspend(std::coroutine_handle<> self) noexcept {
  if (!m_IsDetached) return m_Continuation ? m_Continuation : std::noop_coroutine();
  if (m_DoneFlag) *m_DoneFlag = true;
  if (m_Exception) ReportUnhandled(m_Exception);
  if (Scheduler::HasMain()) Scheduler::Main().RemoveRoot(self);
  // The frame is suspended at its final point, so it may free itself here.
  self.destroy();
  return std::noop_coroutine();
}

void StartDetached(std::coroutine_handle<> handle, PromiseBase& promise,
                   CancellationToken routineToken, std::shared_ptr<bool> doneFlag) {
  promise.Detach(std::move(doneFlag));
  promise.SetRoutineToken(std::move(routineToken));
  Scheduler::Main().AddRoot(handle);
  handle.resume();
}

}  // namespace engine::detail
