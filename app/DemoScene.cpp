/*
 * Sets up two scenes and one routine that links them. Building "Main" creates the director, whose
 * Start launches a routine that waits, loads "Demo", waits for the load to end and then logs in an
 * endless loop. Each scene makes its own Spinner, and the routine reads that count through a
 * lookup in the world.
 */
#include "app/DemoScene.h"

#include "app/UiDemo.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

#include <string>

namespace orvessa {
namespace {

// Counts its frames; shows that Update runs for the objects of a scene.
class Spinner final : public engine::Component {
 public:
  int frames = 0;

 protected:
  void Update() override { ++frames; }
};

// Lives across scenes and drives the demo from one routine.
class DemoDirector final : public engine::Component {
 protected:
  // The routine started by this component goes on after "Demo" is loaded, so its object has to
  // outlast "Main".
  void Awake() override { GetGameObject().KeepAcrossScenes(); }
  void Start() override { StartRoutine(Run(*this)); }

 private:
  static engine::Task<> Run(DemoDirector& self) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Log::Info("Demo: scene " + engine.GetScenes().ActiveSceneName() + " started");
    co_await engine::Delay(500);
    engine::SceneLoad load = engine.GetScenes().LoadSceneAsync("Demo");
    auto isLoaded = [load] { return load.IsDone(); };  // named: see Task.h on g++ 12
    co_await engine::WaitUntil(isLoaded);
    engine::Log::Info("Demo: scene " + load.SceneName() + " loaded");
    for (int second = 1;; ++second) {
      co_await engine::Delay(1000);
      // Looked up afresh after each wait, so no pointer is held while the routine is suspended;
      // with no Spinner, the log shows 0 frames.
      auto* spinner = engine.GetWorld().FindObjectOfType<Spinner>();
      engine::Log::Info("Demo: " + std::to_string(second) + " s, spinner at " +
                        std::to_string(spinner ? spinner->frames : 0) + " frames");
    }
    (void)self;
  }
};

}  // namespace

void RegisterDemoScenes(engine::SceneManager& scenes) {
  scenes.Register("Main", [](engine::World& world) {
    world.CreateObject("DemoDirector").AddComponent<DemoDirector>();
    world.CreateObject("Spinner").AddComponent<Spinner>();
    BuildUiDemo(world);
  });
  scenes.Register("Demo", [](engine::World& world) {
    engine::GameObject& root = world.CreateObject("DemoRoot");
    world.CreateObject("Spinner", &root).AddComponent<Spinner>();
  });
}

}  // namespace orvessa
