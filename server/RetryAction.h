#pragma once
// What the error dialog's retry button runs: the caller's whole operation again. The persistent
// error manager outlives every scene, so an action bound to a scene object holds it through a
// weak handle and does nothing once the object is gone.

#include "engine/core/Ref.h"

#include <functional>
#include <utility>

namespace Orvessa {

class RetryAction {
public:
  RetryAction() = default;        // no retry
  RetryAction(std::nullptr_t) {}  // NOLINT: "none" reads naturally at call sites

  // Runs `run(owner)` while `owner` lives.
  template <class T>
  static RetryAction For(T& owner, std::function<void(T&)> run) {
    return RetryAction([handle = engine::Ref<T>(owner), run = std::move(run)] {
      T* alive = handle.Get();
      if (!alive) return false;
      run(*alive);
      return true;
    });
  }

  // An action that belongs to no scene object (a static flow).
  static RetryAction Unbound(std::function<void()> run) {
    return RetryAction([run = std::move(run)] {
      run();
      return true;
    });
  }

  explicit operator bool() const { return static_cast<bool>(m_Run); }
  // False when the action's owner is gone (nothing ran).
  bool Run() const { return m_Run && m_Run(); }

private:
  explicit RetryAction(std::function<bool()> run) : m_Run(std::move(run)) {}
  std::function<bool()> m_Run;
};

}  // namespace Orvessa
