/*
 * Cancellation is a flag in shared state; a linked source points at its parent's state, so a check
 * walks up that chain.
 */
#include "engine/tasks/CancellationToken.h"

namespace engine {

bool CancellationToken::IsCancellationRequested() const {
  for (const State* state = m_State.get(); state; state = state->parent.get())
    if (state->isCancelled.load(std::memory_order_acquire)) return true;
  return false;
}

CancellationSource::CancellationSource() : m_State(std::make_shared<CancellationToken::State>()) {}

CancellationSource CancellationSource::Linked(const CancellationToken& parent) {
  CancellationSource source;
  // An empty parent token leaves this null, so the source then answers only to its own Cancel.
  source.m_State->parent = parent.m_State;
  return source;
}

void CancellationSource::Cancel() { m_State->isCancelled.store(true, std::memory_order_release); }

bool CancellationSource::IsCancellationRequested() const {
  return Token().IsCancellationRequested();
}

}  // namespace engine
