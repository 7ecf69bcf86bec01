#pragma once
// RealTimeBackend: no window, but the real clock (a program run without a display).

#include "engine/core/Backend.h"

#include <chrono>
#include <thread>

namespace engine {

// Reads the steady clock and sleeps between frames. The program uses it when it runs neither
// headless nor in a window.
class RealTimeBackend final : public Backend {
public:
  double RealTimeSeconds() const override {
    return std::chrono::duration<double>(Clock::now() - m_Start).count();
  }
  void WaitUntilRealTime(double realSeconds) override {
    std::this_thread::sleep_until(m_Start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(realSeconds)));
  }
  bool IsHeadless() const override { return false; }

private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point m_Start = Clock::now();
};

}  // namespace engine
