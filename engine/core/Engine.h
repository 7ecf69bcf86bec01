#pragma once
// Engine: the frame loop and the services it owns.

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tasks/Scheduler.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// Where a frame system runs inside Engine::Tick.
enum class FramePhase {
  Input,      // input and UI events, before Update
  Animation,  // animators and tweens, after the tasks and before LateUpdate
  Render,     // drawing (or recording it), after the frame's scene change
};

// Work that a layer above the core plugs into the frame loop (input dispatch, tweens, the
// renderer), so that the core never depends on them.
class FrameSystem {
public:
  virtual ~FrameSystem() = default;
  virtual void RunFrame(Engine& engine) = 0;
};

// Owns the world, the scenes, the frame clock, the device clock, the task scheduler and the
// settings store, and runs the frame loop. One engine is current at a time (the static holder
// that game code reaches through Engine::Current()); it is made by the program's main or by the
// test harness.
class Engine {
public:
  Engine(std::unique_ptr<Backend> backend, std::unique_ptr<SettingsStore> settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  World& GetWorld() { return m_World; }
  SceneManager& GetScenes() { return m_Scenes; }
  Time& GetTime() { return m_Time; }
  DeviceClock& GetDeviceClock() { return m_DeviceClock; }
  Application& GetApplication() { return m_Application; }
  Scheduler& GetScheduler() { return m_Scheduler; }
  SettingsStore& GetSettings() { return *m_Settings; }
  Backend& GetBackend() { return *m_Backend; }

  template <class T, class... Args>
  T& AddSystem(FramePhase phase, Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    m_Systems[static_cast<std::size_t>(phase)].push_back(std::move(system));
    return added;
  }

  // Runs the app-load hooks and builds the first scene. False when the scene is unknown.
  bool Start(std::string_view firstScene);
  // One frame that follows `realDelta` seconds of real time after the previous one.
  void Tick(double realDelta);
  // Frames paced to the target frame rate until the app quits (or `maxFrames` have run, when
  // it is not negative); the components hear OnApplicationQuit at the end.
  void Run(std::int64_t maxFrames = -1);

private:
  void RunSystems(FramePhase phase);

  std::unique_ptr<Backend> m_Backend;
  std::unique_ptr<SettingsStore> m_Settings;
  // Declared before the world so that the world's objects (and their routines) go first.
  Scheduler m_Scheduler;
  World m_World;
  Time m_Time;
  DeviceClock m_DeviceClock;
  Application m_Application;
  SceneManager m_Scenes;
  std::array<std::vector<std::unique_ptr<FrameSystem>>, 3> m_Systems;
};

}  // namespace engine
