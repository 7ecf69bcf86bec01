/*
 * Turns a stored exception into text by rethrowing and catching it here.
 */
#include "engine/tasks/Failures.h"

namespace engine {

std::string FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    // The returned string copies what(), whose buffer belongs to the exception.
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace engine
