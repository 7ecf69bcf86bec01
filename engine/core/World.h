#pragma once
// World: the tree of live objects and the life cycle of their components.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Owns every game object and runs the component life cycle (Component.h lists its order rules).
//
// Components that the frame loop ticks sit in one flat list in creation order; a destroyed
// one is marked dead and the list is compacted after the walk, so Update of 10,000 objects is
// one pass over pointers. Walks over the tree (activation, destruction) are guarded: a
// reparenting asked for during a walk waits until the walk ends.
//
// Single-scene model: every root belongs to the active scene unless it was marked kept; a scene
// change destroys all roots that are not kept. Main thread only.
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A new active object, a root or the last child of `parent`.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks an object (with its subtree) or one component for destruction at the frame's end.
  // From then on it gets no Start, Update or LateUpdate; OnDisable and OnDestroy follow at the
  // frame's end. Destroying what is already marked or gone is skipped.
  void Destroy(Object& object);
  void Destroy(ObjectId id);

  // The first live component of type T whose object is active in the hierarchy, searching the
  // roots in creation order, each depth first; objects marked for destruction are skipped.
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&found](Component& component) {
      found = dynamic_cast<T*>(&component);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    VisitActive([&found](Component& component) {
      if (auto* typed = dynamic_cast<T*>(&component)) found.push_back(typed);
      return true;
    });
    return found;
  }
  // The active object at a path of names from a root ("Canvas/Dialog"), or null.
  GameObject* Find(std::string_view path) const;

  std::vector<GameObject*> Roots() const;
  std::size_t ObjectCount() const { return m_ObjectCount; }
  bool IsWalking() const { return m_WalkDepth > 0; }

  // Frame steps, in the order Engine::Tick calls them.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void DestroyPending();

  // Scene support (SceneManager): while a scene is built, new components wait for their Awake
  // until the build ends, so that every object of the scene exists before the first Awake.
  void BeginSceneBuild();
  void EndSceneBuild();
  // Destroys at once every root not kept across scenes, with the full life cycle.
  void DestroySceneObjects();
  void DestroyAll();

  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  void NotifyQuit();

private:
  friend class GameObject;
  friend class Component;

  // Called by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);
  void RequestParent(GameObject& object, GameObject* parent, std::size_t siblingIndex);
  std::unique_ptr<GameObject> TakeObject(GameObject& object);

  // One private function per phase of the life cycle.
  void PropagateAwake(GameObject& object);
  void PropagateActive(GameObject& object);
  void SyncLive(Component& component);
  void PropagateDisable(GameObject& object);
  void PropagateDestroy(GameObject& object);
  void DestroyNow(Object& object);
  void MarkDestroying(GameObject& object);

  // A step's walk over its list in creation order; a component whose step is the base's no-op
  // leaves that list.
  void RunTicked(std::vector<Component*>& list, void (Component::*step)(),
                 bool Component::*hasNoStep, std::size_t Component::*index);
  void Untick(Component& component);
  void ApplyQueuedMoves();
  void CompactTicked();
  void VisitActive(const std::function<bool(Component&)>& visit) const;

  struct QueuedMove {
    Ref<GameObject> object;
    Ref<GameObject> parent;
    bool toRoot = false;
    std::size_t siblingIndex = 0;
  };
  struct WalkGuard {
    explicit WalkGuard(World& world);
    ~WalkGuard();
    World& world;
  };

  std::vector<std::unique_ptr<GameObject>> m_Roots;
  std::vector<Component*> m_Ticked;  // null once destroyed; compacted after each walk
  // The components still to be called in Update and in LateUpdate, each a subsequence of
  // m_Ticked: null once destroyed or found to have no step of their own; compacted with it.
  std::vector<Component*> m_Updating;
  std::vector<Component*> m_LateUpdating;
  std::vector<Ref<Component>> m_StartQueue;
  std::vector<ObjectId> m_DestroyQueue;
  std::vector<Component*> m_AwakeQueue;  // components waiting for a scene build to end
  std::vector<QueuedMove> m_QueuedMoves;
  std::size_t m_ObjectCount = 0;
  int m_WalkDepth = 0;
  int m_TickDepth = 0;
  bool m_IsBuildingScene = false;
  bool m_HasDeadTicked = false;
};

}  // namespace engine
