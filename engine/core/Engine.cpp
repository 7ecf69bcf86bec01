#include "engine/core/Engine.h"

#include "engine/settings/MemorySettingsStore.h"

#include <cassert>

namespace engine {
namespace {

// The running engine: the static holder that game code reaches through Engine::Current().
Engine* g_Current = nullptr;

}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend, std::unique_ptr<SettingsStore> settings)
    : m_Backend(std::move(backend)),
      // Without a store of its own the engine keeps settings in memory rather than failing.
      m_Settings(settings ? std::move(settings) : std::make_unique<MemorySettingsStore>()),
      m_Time(*m_Backend),
      m_DeviceClock(*m_Backend),
      m_Application(m_World),
      m_Scenes(m_World) {
  assert(!g_Current && "one engine at a time");
  g_Current = this;
}

Engine::~Engine() {
  // Objects go first, with their OnDisable and OnDestroy, while every service still stands.
  m_World.DestroyAll();
  m_Settings->Flush();
  g_Current = nullptr;
}

Engine& Engine::Current() {
  assert(g_Current && "no engine is running");
  return *g_Current;
}

bool Engine::HasCurrent() { return g_Current != nullptr; }

bool Engine::Start(std::string_view firstScene) { return m_Scenes.LoadFirstScene(firstScene); }

// The frame, step by step; the same in every backend.
void Engine::Tick(double realDelta) {
  m_Time.BeginFrame(realDelta);  // this frame's clock values
  m_Scheduler.BeginFrame(m_Time.FrameCount(), m_Time.TimeSinceStart(),
                         m_Time.UnscaledTimeSinceStart());
  RunSystems(FramePhase::Input);      // input and UI events
  m_World.RunStart();                 // Start of what became live since last frame
  m_World.RunUpdate();                // Update
  m_Scheduler.RunFrame();             // tasks: next frame, delays, wait-until
  RunSystems(FramePhase::Animation);  // animators and tweens
  m_World.RunLateUpdate();            // LateUpdate
  m_World.DestroyPending();           // end-of-frame destruction
  m_Scenes.RunPendingLoad();          // a requested scene replaces the old one
  RunSystems(FramePhase::Render);     // drawing
}

void Engine::Run(std::int64_t maxFrames) {
  double last = m_Backend->RealTimeSeconds();
  for (std::int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
    if (m_Application.IsQuitRequested()) break;
    const int rate = m_Time.TargetFrameRate();
    // Without a target rate the headless clock still needs a step; 60 frames a second.
    const double step = rate > 0 ? 1.0 / rate : (m_Backend->IsHeadless() ? 1.0 / 60.0 : 0.0);
    m_Backend->WaitUntilRealTime(last + step);
    const double now = m_Backend->RealTimeSeconds();
    Tick(now - last);
    last = now;
  }
  m_Application.NotifyQuit();
}

void Engine::RunSystems(FramePhase phase) {
  auto& systems = m_Systems[static_cast<std::size_t>(phase)];
  for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->RunFrame(*this);
}

}  // namespace engine
