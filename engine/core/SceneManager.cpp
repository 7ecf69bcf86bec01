/*
 * Keeps scene builders by name and turns a load request into a built, awake scene. LoadFirstScene
 * builds at once, while LoadSceneAsync stores one pending request that RunPendingLoad carries out
 * later. The request's state is shared with the caller's SceneLoad handle, which is how the caller
 * sees the outcome.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
// SceneName returns a reference, so a handle without state needs a string that outlives the call.
const std::string kNoScene;
}  // namespace

const std::string& SceneLoad::SceneName() const { return m_State ? m_State->sceneName : kNoScene; }

void SceneManager::Register(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its builder.
  m_Builders.insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) const { return m_Builders.contains(name); }

void SceneManager::AddAppLoadHook(AppLoadPhase phase, std::function<void()> hook) {
  m_Hooks.emplace_back(phase, std::move(hook));
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  m_LoadedListeners.push_back(std::move(listener));
}

void SceneManager::RunHooks(AppLoadPhase phase) {
  for (const auto& [hookPhase, hook] : m_Hooks)
    if (hookPhase == phase) hook();
}

bool SceneManager::LoadFirstScene(std::string_view name) {
  RunHooks(AppLoadPhase::AfterCodeLoad);
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered; it cannot be loaded");
    return false;
  }
  Build(std::string(name), true);
  return true;
}

SceneLoad SceneManager::LoadSceneAsync(std::string_view name) {
  auto state = std::make_shared<SceneLoad::State>();
  state->sceneName = std::string(name);
  // An unknown name returns before m_Pending is touched, so a valid request already waiting still
  // runs.
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + state->sceneName + "' is not registered; it cannot be loaded");
    state->isDone = true;
    state->hasFailed = true;
    return SceneLoad(std::move(state));
  }
  if (m_Pending) {
    // The older request never runs; it reports done so that nobody waits on it for ever.
    m_Pending->isSuperseded = true;
    m_Pending->isDone = true;
  }
  m_Pending = state;
  return SceneLoad(std::move(state));
}

void SceneManager::RunPendingLoad() {
  if (!m_Pending) return;
  // The slot is emptied before the build, so a load requested by a builder or listener waits for
  // the next scene step instead of being lost or marking this one superseded.
  std::shared_ptr<SceneLoad::State> load = std::move(m_Pending);
  m_Pending.reset();
  m_World->DestroySceneObjects();
  Build(load->sceneName, false);
  load->isDone = true;
}

void SceneManager::Build(const std::string& name, bool isFirst) {
  m_ActiveSceneName = name;
  m_World->BeginSceneBuild();
  // Copied: a builder may register scenes.
  SceneBuilder builder = m_Builders.find(name)->second;
  builder(*m_World);
  // These hooks must run between the builder and EndSceneBuild, when the objects exist but have
  // not awoken.
  if (isFirst) RunHooks(AppLoadPhase::BeforeFirstSceneAwake);
  m_World->EndSceneBuild();
  if (isFirst) RunHooks(AppLoadPhase::AfterFirstSceneAwake);
  for (const auto& listener : m_LoadedListeners) listener(name);
}

}  // namespace engine
