#pragma once
// Component: behaviour attached to a game object, driven by the frame loop.

#include "engine/core/Object.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// The base of every behaviour. A component belongs to one game object for its whole life and is
// made by GameObject::AddComponent<T>(args...).
//
// The life cycle is this closed list, called by the World, never by game code:
//   Awake        once, when the component is created (for a scene: after the whole scene has
//                been built), even when its object is inactive; parent objects before their
//                children, components in the order they were added.
//   OnEnable     each time it becomes live: enabled and its object active in the hierarchy.
//                Right after Awake when it starts live.
//   Start        once, before its first Update, at the start of the Update step of the first
//                frame in which it is live. A component made during the Update step starts in
//                the next frame.
//   Update       every frame while live, in creation order.
//   LateUpdate   every frame while live, after the frame's tasks and animation.
//   OnDisable    each time it stops being live (disabled, object or an ancestor deactivated,
//                or being destroyed while live).
//   OnDestroy    once, at the end-of-frame destruction, after OnDisable; only for components
//                whose Awake has run. Parents before children.
// A component marked for destruction gets no Start, Update or LateUpdate from then on.
// Activation changes inside a callback take effect at once (their OnEnable and OnDisable run
// before SetActive returns); moving objects in the tree while the tree is being walked is queued
// until the walk ends. Destroy never takes effect inside a callback: always at the frame's end.
//
// OnApplicationFocus and OnApplicationQuit are notifications, not life-cycle steps: they reach
// every live component.
class Component : public Object {
public:
  GameObject& GetGameObject() const { return *m_GameObject; }
  const std::string& Name() const;

  bool IsEnabled() const { return m_IsEnabled; }
  void SetEnabled(bool isEnabled);
  // Enabled, and its object active in the hierarchy, and awake.
  bool IsActiveAndEnabled() const { return m_IsLive; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component: it stops when the component is disabled or
  // destroyed. Refused with a log when the component is not live.
  Routine StartRoutine(Task<> task);
  void StopAllRoutines();

protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base steps do nothing; when one runs, the component has no step of its own and the
  // world stops calling it for that step.
  virtual void Update() { m_HasNoUpdate = true; }
  virtual void LateUpdate() { m_HasNoLateUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  // The app went to the background (paused) or came back.
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

private:
  friend class World;
  friend class GameObject;

  GameObject* m_GameObject = nullptr;
  bool m_IsEnabled = true;
  bool m_IsAwake = false;
  bool m_IsLive = false;  // OnEnable has run and OnDisable has not since
  bool m_HasStarted = false;
  bool m_IsStartQueued = false;
  bool m_IsFreed = false;  // being destroyed: never live again
  bool m_HasNoUpdate = false;
  bool m_HasNoLateUpdate = false;
  std::size_t m_TickedIndex = 0;
  std::size_t m_UpdateIndex = 0;
  std::size_t m_LateUpdateIndex = 0;
  std::unique_ptr<CancellationSource> m_Routines;  // cancelled at disable and destroy
};

}  // namespace engine
