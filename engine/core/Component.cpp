/*
 * Handles a component's enabled flag and the routines it owns, which share one cancellation
 * source.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tasks/Scheduler.h"

namespace engine {

Component::Component() = default;

const std::string& Component::Name() const { return m_GameObject->Name(); }

void Component::SetEnabled(bool isEnabled) {
  if (m_IsEnabled == isEnabled) return;
  m_IsEnabled = isEnabled;
  // Without a game object, only the flag is stored.
  if (m_GameObject) GetWorld().OnEnabledChanged(*this);
}

Routine Component::StartRoutine(Task<> task) {
  if (!m_IsLive) {
    Log::Error(m_GameObject->Path() + ": a routine cannot start while the component is inactive");
    return {};
  }
  // Made on first use, and again after StopAllRoutines has dropped the cancelled source.
  if (!m_Routines) m_Routines = std::make_unique<CancellationSource>();
  return Routine::Start(std::move(task), m_Routines->Token());
}

void Component::StopAllRoutines() {
  if (!m_Routines) return;
  m_Routines->Cancel();
  // Dropped before the unwinding below, so a routine started meanwhile gets a new source.
  m_Routines.reset();
  // Unwound now, while this component exists; at the next tasks step it may be gone.
  Scheduler::Main().ResumeCancelled();
}

}  // namespace engine
