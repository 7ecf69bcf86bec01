#pragma once
// The completion of one asynchronous platform call (a dependency check, a permission request, a
// store request). The service that answers and the game code that waits hold the same shared
// state: the game polls IsDone() once per frame, the service completes it once, on its own
// schedule. A second completion is ignored, because a platform answers each call only once.

#include <cassert>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

template <class T>
class AsyncOperation {
public:
  AsyncOperation() : m_State(std::make_shared<State>()) {}

  bool IsDone() const { return m_State->isDone; }
  bool HasFailed() const { return m_State->error.has_value(); }

  // Only once done and not failed.
  const T& Result() const {
    assert(IsDone() && !HasFailed());
    return *m_State->result;
  }
  // The platform's failure text; empty unless HasFailed().
  const std::string& Error() const {
    static const std::string kNone;
    return m_State->error ? *m_State->error : kNone;
  }

  void Complete(T value) const {
    if (m_State->isDone) return;
    m_State->result = std::move(value);
    m_State->isDone = true;
  }
  void Fail(std::string error) const {
    if (m_State->isDone) return;
    m_State->error = std::move(error);
    m_State->isDone = true;
  }

private:
  struct State {
    bool isDone = false;
    std::optional<T> result;
    std::optional<std::string> error;
  };
  std::shared_ptr<State> m_State;
};

}  // namespace platform
