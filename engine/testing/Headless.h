#pragma once
// The test harness: an engine on the headless backend, driven frame by frame.

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/settings/MemorySettingsStore.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::testing {

// An engine with a virtual clock, an in-memory settings store and a capture of the log.
// RunFrames and RunUntil advance the virtual clock by `dt` before each frame. Tests never sleep.
class Headless {
public:
  Headless();
  // With a store of the test's choosing (a SQLite file, say).
  explicit Headless(std::unique_ptr<SettingsStore> settings);
  ~Headless();

  engine::Engine& GetEngine() { return *m_Engine; }
  World& GetWorld() { return m_Engine->GetWorld(); }
  Time& GetTime() { return m_Engine->GetTime(); }
  SceneManager& GetScenes() { return m_Engine->GetScenes(); }
  SettingsStore& GetSettings() { return m_Engine->GetSettings(); }
  HeadlessBackend& GetBackend() { return *m_Backend; }
  LogCapture& Log() { return m_Log; }

  void RunFrames(int count, double dt = 1.0 / 60.0);
  // Runs frames until `predicate` holds (tested before each frame); false when `maxFrames`
  // frames ran without it holding.
  bool RunUntil(const std::function<bool()>& predicate, int maxFrames, double dt = 1.0 / 60.0);

private:
  LogCapture m_Log;
  HeadlessBackend* m_Backend;
  std::unique_ptr<engine::Engine> m_Engine;
};

}  // namespace engine::testing
