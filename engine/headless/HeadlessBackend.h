#pragma once
// HeadlessBackend: no window, and a virtual clock that only moves when told to.

#include "engine/core/Backend.h"

namespace engine {

// Real time is virtual: it starts at 0 and moves by Advance (the test harness, one step per
// frame) or by WaitUntilRealTime (Engine::Run's pacing), so a six-minute game runs in
// milliseconds and every run is repeatable.
class HeadlessBackend final : public Backend {
public:
  double RealTimeSeconds() const override { return m_Now; }
  void WaitUntilRealTime(double realSeconds) override {
    if (realSeconds > m_Now) m_Now = realSeconds;
  }
  bool IsHeadless() const override { return true; }

  void Advance(double seconds) { m_Now += seconds; }

private:
  double m_Now = 0.0;
};

}  // namespace engine
