#pragma once
// What a stand-in answers to one kind of call, as a test scripts it: a value, a failure, or
// nothing yet (the call stays pending until the test releases it). Each stand-in keeps one per
// operation so that every service is scripted the same way.

#include "platform/AsyncOperation.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

template <class T>
class ScriptedAnswer {
public:
  explicit ScriptedAnswer(T answer) : m_Answer(std::move(answer)) {}

  // Later calls complete at once with this value (held calls too, on Release).
  void AnswerWith(T value) { m_Answer = std::move(value); }
  // Later calls fail with this text.
  void FailWith(std::string error) { m_Answer = Failure{std::move(error)}; }
  // Later calls stay pending until Release().
  void Hold() { m_IsHeld = true; }
  // Answers every held call with the current script and stops holding.
  void Release() {
    m_IsHeld = false;
    auto held = std::move(m_Held);
    m_Held.clear();
    for (const auto& operation : held) Settle(operation);
  }

  // One call of the service: a new operation, settled now unless held.
  AsyncOperation<T> Start() {
    ++m_CallCount;
    AsyncOperation<T> operation;
    if (m_IsHeld) {
      m_Held.push_back(operation);
    } else {
      Settle(operation);
    }
    return operation;
  }

  int CallCount() const { return m_CallCount; }
  bool HasHeldCalls() const { return !m_Held.empty(); }

private:
  struct Failure {
    std::string text;
  };

  void Settle(const AsyncOperation<T>& operation) const {
    if (const auto* failure = std::get_if<Failure>(&m_Answer)) {
      operation.Fail(failure->text);
    } else {
      operation.Complete(std::get<T>(m_Answer));
    }
  }

  std::variant<T, Failure> m_Answer;
  bool m_IsHeld = false;
  std::vector<AsyncOperation<T>> m_Held;
  int m_CallCount = 0;
};

}  // namespace platform
