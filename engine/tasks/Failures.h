#pragma once
// Questions about a failure that travelled as a std::exception_ptr (a task's, a callback's).

#include <exception>
#include <string>

namespace engine {

// Whether `failure` holds an E, or a type derived from it. False for an empty pointer.
template <class E>
bool Holds(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
}

// The failure's message, for the log: what() of a std::exception, "unknown failure" for
// anything else thrown. `failure` must not be empty.
std::string FailureText(const std::exception_ptr& failure);

}  // namespace engine
