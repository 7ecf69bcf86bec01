#pragma once
// Cancellation of waiting tasks.

#include <atomic>
#include <memory>

namespace engine {

// A request to stop, shared between the one who may cancel (CancellationSource) and the waits
// that watch it (CancellationToken). Waits poll their tokens once per frame on the main loop,
// so a cancel takes effect at the next tasks step, never in the middle of another callback.
// A token made from a linked source also reads cancelled when its parent does (a routine's
// token is linked to its component's). Cancel is thread-safe; linking is main-thread only.
class CancellationToken {
public:
  CancellationToken() = default;  // never cancelled

  bool IsCancellationRequested() const;
  bool CanBeCancelled() const { return m_State != nullptr; }
  static CancellationToken None() { return {}; }

private:
  friend class CancellationSource;
  struct State {
    std::atomic<bool> isCancelled{false};
    std::shared_ptr<State> parent;
  };
  explicit CancellationToken(std::shared_ptr<State> state) : m_State(std::move(state)) {}
  std::shared_ptr<State> m_State;
};

class CancellationSource {
public:
  CancellationSource();
  // A source that also reads cancelled once `parent` is.
  static CancellationSource Linked(const CancellationToken& parent);

  void Cancel();
  bool IsCancellationRequested() const;
  CancellationToken Token() const { return CancellationToken(m_State); }

private:
  std::shared_ptr<CancellationToken::State> m_State;
};

}  // namespace engine
