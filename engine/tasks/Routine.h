#pragma once
// A task started by an owner that can stop it, and the rule for flows tied to an owner.
//
// One rule for a flow (a coroutine) that belongs to a component or another owning object:
// * By default it is a routine the owner holds: Component::StartRoutine for a component, or a
//   Routine kept by the owner and stopped when the owner goes. Stopping unwinds it at once,
//   before Stop returns, so it can never resume on a destroyed owner, and `this` may be used
//   across its waits.
// * Only a flow that must outlive its owner (a server exchange whose reply has to land in the
//   game's cache after its screen has closed, say) is a detached task (Forget). It holds its
//   owner by a Ref and resolves it again after every wait, never by a raw pointer or a
//   reference, and says at that spot why it must outlive the owner.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

#include <memory>

namespace engine {

// Handle of a started routine. Stop ends the routine's current wait (and every later one) with
// TaskCanceled at once, before Stop returns, which unwinds the routine silently while its owner
// still exists; a routine that ends with any other exception writes one line to the
// unhandled-error log. Components start their routines through Component::StartRoutine, which
// also stops them when the component is disabled or destroyed. An empty Routine is not running.
class Routine {
public:
  Routine() = default;

  void Stop();
  bool IsRunning() const;

  // Starts `task` at once; it also stops when `owner` is cancelled.
  static Routine Start(Task<> task, const CancellationToken& owner = {});

private:
  std::shared_ptr<CancellationSource> m_Source;
  std::shared_ptr<bool> m_IsDone;
};

}  // namespace engine
