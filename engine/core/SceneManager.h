#pragma once
// SceneManager: scenes by name, their asynchronous loading and the app-load hooks.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// The three moments at which the program's load hooks run, always in this order, once.
enum class AppLoadPhase {
  AfterCodeLoad,          // before anything of the first scene exists
  BeforeFirstSceneAwake,  // the first scene is built; none of its components has awoken
  AfterFirstSceneAwake,   // its components have run Awake/OnEnable; before its first frame
};

// Builds a scene's objects into the world (the active scene is already the new one).
using SceneBuilder = std::function<void(World&)>;

// The handle of one asynchronous scene load. It reports done once the load has ended: the new
// scene is active (or the load failed, or a newer load replaced it before it ran).
class SceneLoad {
public:
  SceneLoad() = default;

  bool IsDone() const { return !m_State || m_State->isDone; }
  // The name was not registered (logged when asked).
  bool HasFailed() const { return !m_State || m_State->hasFailed; }
  // A newer load was asked for before this one ran; this one never will.
  bool IsSuperseded() const { return m_State && m_State->isSuperseded; }
  const std::string& SceneName() const;

private:
  friend class SceneManager;
  struct State {
    std::string sceneName;
    bool isDone = false;
    bool hasFailed = false;
    bool isSuperseded = false;
  };
  explicit SceneLoad(std::shared_ptr<State> state) : m_State(std::move(state)) {}
  std::shared_ptr<State> m_State;
};

// Scenes are registered by name with a builder; a load (single mode) destroys every object not
// kept across scenes, builds the new scene and makes it active. Loads run at the frame loop's
// scene step, after the end-of-frame destruction, so the caller's frame finishes on the old
// scene. Scene names are only keys of the registry: they never become file paths.
class SceneManager {
public:
  explicit SceneManager(World& world) : m_World(&world) {}

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;
  void AddAppLoadHook(AppLoadPhase phase, std::function<void()> hook);
  // Called with a scene's name each time it has been loaded and has awoken.
  void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

  // Builds the first scene at once, running the app-load hooks around it. Returns false (and
  // logs) when the name is unknown; the hooks of the first phase have run even then.
  bool LoadFirstScene(std::string_view name);
  // Asks for a load at the next scene step. An unknown name fails at once with a log; a load
  // still pending is superseded by this one.
  SceneLoad LoadSceneAsync(std::string_view name);
  const std::string& ActiveSceneName() const { return m_ActiveSceneName; }

  // The frame loop's scene step.
  void RunPendingLoad();

private:
  void RunHooks(AppLoadPhase phase);
  void Build(const std::string& name, bool isFirst);

  World* m_World;
  std::map<std::string, SceneBuilder, std::less<>> m_Builders;
  std::vector<std::pair<AppLoadPhase, std::function<void()>>> m_Hooks;
  std::vector<std::function<void(const std::string&)>> m_LoadedListeners;
  std::shared_ptr<SceneLoad::State> m_Pending;
  std::string m_ActiveSceneName;
};

}  // namespace engine
