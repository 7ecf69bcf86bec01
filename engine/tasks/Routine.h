#pragma once
// A task started by an owner that can stop it.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

#include <memory>

namespace engine {

// Handle of a started routine. Stop ends the routine's current wait (and every later one) with
// TaskCanceled at once, before Stop returns, which unwinds the routine silently while its owner
// still exists; a routine that ends
// with any other exception writes one line to the unhandled-error log. Components start their
// routines through Component::StartRoutine, which also stops them when the component is
// disabled or destroyed. An empty Routine is not running.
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
