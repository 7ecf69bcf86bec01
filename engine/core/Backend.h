#pragma once
// Backend: what a platform gives the frame loop (real time and frame pacing).

namespace engine {

// The engine's link to the machine it runs on. The headless backend keeps a virtual clock that
// tests advance; the SDL backend reads the real clock and sleeps between frames. Input, UI
// events and rendering are frame systems (Engine::AddSystem), not part of this interface.
class Backend {
public:
  virtual ~Backend() = default;
  // Seconds since the backend started, never going back.
  virtual double RealTimeSeconds() const = 0;
  // Called by Engine::Run between frames: returns once the real clock reads `realSeconds` (the
  // headless backend moves its virtual clock there at once).
  virtual void WaitUntilRealTime(double realSeconds) = 0;
  virtual bool IsHeadless() const = 0;
};

}  // namespace engine
