#pragma once
// The moment the local game server's stores go by: the system clock, or a test's own.

#include <chrono>
#include <cstdint>
#include <functional>

namespace testserver {

using ServerClock = std::function<std::int64_t()>;  // seconds since the epoch

inline std::int64_t SystemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace testserver
