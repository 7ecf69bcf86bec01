/*
 * Keeps a tree of game objects and drives their components from Awake to OnDestroy. A new
 * component enters three flat lists, wakes at once or at the end of a scene build, and has its
 * live state settled by SyncLive, which fires OnEnable or OnDisable and queues the Start. The
 * frame steps walk those flat lists instead of the tree. Destroy only marks and queues ids;
 * DestroyPending does the freeing, after a frame's ticks. The Propagate walks hold a WalkGuard,
 * and reparenting asked for meanwhile is applied when the outermost guard ends.
 */
#include "engine/core/World.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {

World::WalkGuard::WalkGuard(World& owner) : world(owner) { ++world.m_WalkDepth; }

World::WalkGuard::~WalkGuard() {
  // Guards nest with the recursion: a walk from a parent into its child raises the depth to 2, and
  // the moves wait until it falls from 1 to 0. Applied earlier, they would erase entries from
  // child vectors that outer loops are still indexing.
  if (--world.m_WalkDepth == 0) world.ApplyQueuedMoves();
}

World::World() = default;

World::~World() { DestroyAll(); }

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  ++m_ObjectCount;
  // Appending is safe during a walk: walks index their vectors and re-read the size.
  if (parent) {
    created.m_Parent = parent;
    created.m_IsDestroying = parent->m_IsDestroying;  // it goes with its parent
    parent->m_Children.push_back(std::move(object));
  } else {
    m_Roots.push_back(std::move(object));
  }
  return created;
}

void World::Destroy(Object& object) {
  // A child marked through its parent is not queued either, as it goes with the parent.
  if (object.m_IsDestroying) return;
  // Ids are queued, not pointers, because a component or child may have been freed along with its
  // parent by the time DestroyPending reaches it; the id then resolves to null and is skipped.
  m_DestroyQueue.push_back(object.Id());
  if (auto* gameObject = dynamic_cast<GameObject*>(&object))
    MarkDestroying(*gameObject);
  else
    object.m_IsDestroying = true;
}

// From the request on, nothing in the subtree starts or ticks again: a manager that destroys
// its duplicate in Awake must not see the duplicate run its Start in the next frame.
void World::MarkDestroying(GameObject& object) {
  object.m_IsDestroying = true;
  for (const auto& component : object.m_Components) component->m_IsDestroying = true;
  for (const auto& child : object.m_Children) MarkDestroying(*child);
}

void World::Destroy(ObjectId id) {
  if (Object* object = Object::Resolve(id)) Destroy(*object);
}

GameObject* World::Find(std::string_view path) const {
  // For "Canvas/Dialog" the slash is at 6, so the root name is "Canvas" and FindChild gets
  // "Dialog". Without a slash, substr keeps the whole path as the root name.
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : m_Roots) {
    if (root->Name() != rootName || root->IsDestroying() || !root->IsActiveSelf()) continue;
    GameObject* found =
        slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
    // A failed match moves on to the next root, so roots may share a name and the first that leads
    // to an active object wins.
    if (found && found->IsActiveInHierarchy()) return found;
  }
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> roots;
  roots.reserve(m_Roots.size());
  for (const auto& root : m_Roots) roots.push_back(root.get());
  return roots;
}

// Ends the whole walk as soon as `visit` returns false. The visitor must not add or remove
// components of the object being visited, since the loop holds iterators into its vector.
void World::VisitActive(const std::function<bool(Component&)>& visit) const {
  // Depth first with an explicit stack, so that deep trees cannot overflow the call stack.
  std::vector<const GameObject*> stack;
  // Pushed in reverse because the stack hands out its last entry first: roots A, B go in as B, A,
  // and A is visited first.
  for (auto root = m_Roots.rbegin(); root != m_Roots.rend(); ++root) stack.push_back(root->get());
  while (!stack.empty()) {
    const GameObject* object = stack.back();
    stack.pop_back();
    // This drops the whole subtree, because children are pushed only further down.
    if (!object->IsActiveSelf() || object->IsDestroying()) continue;
    for (const auto& component : object->m_Components)
      if (!component->IsDestroying() && !visit(*component)) return;
    for (auto child = object->m_Children.rbegin(); child != object->m_Children.rend(); ++child)
      stack.push_back(child->get());
  }
}

// ---- Life cycle ---------------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
  component.m_IsDestroying = component.m_GameObject->m_IsDestroying;
  // Each index is the size before the append, so it names the slot the component is about to take;
  // Untick uses it to find the slot without a search.
  component.m_TickedIndex = m_Ticked.size();
  m_Ticked.push_back(&component);
  component.m_UpdateIndex = m_Updating.size();
  m_Updating.push_back(&component);
  component.m_LateUpdateIndex = m_LateUpdating.size();
  m_LateUpdating.push_back(&component);
  if (m_IsBuildingScene) return;  // EndSceneBuild wakes the whole scene at once
  component.m_IsAwake = true;
  component.Awake();
  SyncLive(component);
}

// Compares the wanted state with the current one, so a call that alters nothing fires no callback
// and callers need not check first. Before Awake the wanted state is false, which keeps OnEnable
// behind Awake.
void World::SyncLive(Component& component) {
  const bool shouldLive = component.m_IsAwake && !component.m_IsFreed && component.m_IsEnabled &&
                          component.m_GameObject->IsActiveInHierarchy();
  if (shouldLive == component.m_IsLive) return;
  // The flag changes before the callback, so that a nested activation inside it sees the
  // new state and does not call the same callback twice.
  component.m_IsLive = shouldLive;
  if (shouldLive) {
    // Disabling and enabling again before RunStart leaves the single queue entry in place, and
    // once Start has run no further entry is added.
    if (!component.m_HasStarted && !component.m_IsStartQueued) {
      component.m_IsStartQueued = true;
      m_StartQueue.emplace_back(&component);
    }
    component.OnEnable();
  } else {
    component.StopAllRoutines();
    component.OnDisable();
  }
}

void World::OnActiveChanged(GameObject& object) { PropagateActive(object); }

void World::OnEnabledChanged(Component& component) { SyncLive(component); }

void World::PropagateAwake(GameObject& object) {
  WalkGuard guard(*this);
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& component = *object.m_Components[i];
    // A component that an Awake adds after a scene build has already been woken by
    // OnComponentAttached, so the loop passes over it here.
    if (component.m_IsAwake || component.m_IsFreed) continue;
    component.m_IsAwake = true;
    component.Awake();
    SyncLive(component);
  }
  for (std::size_t i = 0; i < object.m_Children.size(); ++i) PropagateAwake(*object.m_Children[i]);
}

void World::PropagateActive(GameObject& object) {
  WalkGuard guard(*this);
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) SyncLive(*object.m_Components[i]);
  for (std::size_t i = 0; i < object.m_Children.size(); ++i) PropagateActive(*object.m_Children[i]);
}

// First of two passes over a doomed subtree: live components in it get OnDisable before
// PropagateDestroy sends the first OnDestroy. With m_IsFreed set, SyncLive's wanted state stays
// false, so a callback that enables a component again cannot revive it.
void World::PropagateDisable(GameObject& object) {
  WalkGuard guard(*this);
  object.m_IsDestroying = true;
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& component = *object.m_Components[i];
    component.m_IsFreed = true;
    SyncLive(component);
  }
  for (std::size_t i = 0; i < object.m_Children.size(); ++i)
    PropagateDisable(*object.m_Children[i]);
}

void World::PropagateDestroy(GameObject& object) {
  WalkGuard guard(*this);
  for (std::size_t i = 0; i < object.m_Components.size(); ++i) {
    Component& component = *object.m_Components[i];
    // A component that never woke, such as one destroyed while its scene was still being built,
    // gets no OnDestroy.
    if (component.m_IsAwake) component.OnDestroy();
    Untick(component);
  }
  for (std::size_t i = 0; i < object.m_Children.size(); ++i)
    PropagateDestroy(*object.m_Children[i]);
  --m_ObjectCount;
}

void World::DestroyNow(Object& object) {
  // A single component goes through the steps of both passes by itself, then leaves its owner's
  // vector, which frees it. The object count stays the same.
  if (auto* component = dynamic_cast<Component*>(&object)) {
    component->m_IsDestroying = true;
    component->m_IsFreed = true;
    SyncLive(*component);
    if (component->m_IsAwake) component->OnDestroy();
    Untick(*component);
    auto& components = component->m_GameObject->m_Components;
    auto found = std::find_if(components.begin(), components.end(),
                              [component](const auto& held) { return held.get() == component; });
    if (found != components.end()) components.erase(found);
    return;
  }
  auto& gameObject = static_cast<GameObject&>(object);
  PropagateDisable(gameObject);
  PropagateDestroy(gameObject);
  std::unique_ptr<GameObject> freed = TakeObject(gameObject);
  // `freed` goes here, with its children and components; their destroy tokens fire now.
}

std::unique_ptr<GameObject> World::TakeObject(GameObject& object) {
  auto& siblings = object.m_Parent ? object.m_Parent->m_Children : m_Roots;
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [&object](const auto& held) { return held.get() == &object; });
  assert(found != siblings.end());
  std::unique_ptr<GameObject> taken = std::move(*found);
  siblings.erase(found);
  taken->m_Parent = nullptr;
  return taken;
}

void World::RequestParent(GameObject& object, GameObject* parent, std::size_t siblingIndex) {
  if (m_WalkDepth > 0) {
    // A request for the root level and a parent freed in the meantime both show up later as a null
    // parent. toRoot tells them apart, so that ApplyQueuedMoves drops the second kind instead of
    // making the object a root.
    m_QueuedMoves.push_back(QueuedMove{&object, parent, parent == nullptr, siblingIndex});
    return;
  }
  // The climb starts at `parent` itself, so it catches the object as its own parent as well as a
  // descendant at any depth.
  for (const GameObject* above = parent; above; above = above->m_Parent) {
    if (above == &object) {
      Log::Error(object.Path() + ": cannot become a child of itself or of its own descendant");
      return;
    }
  }
  const bool wasActive = object.IsActiveInHierarchy();
  std::unique_ptr<GameObject> moved = TakeObject(object);
  auto& siblings = parent ? parent->m_Children : m_Roots;
  // Clamped after the removal, so the index counts siblings without the object: moving the first
  // of three children to index 3 leaves two, and min(3, 2) puts it last.
  siblingIndex = std::min(siblingIndex, siblings.size());
  moved->m_Parent = parent;
  moved->m_IsKept = false;  // a new root belongs to the active scene; children follow their root
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(siblingIndex), std::move(moved));
  // Moving from an active parent to an inactive one turns the state from true to false, and the
  // subtree is resynced; a move between two active parents fires no callbacks.
  if (wasActive != object.IsActiveInHierarchy()) PropagateActive(object);
}

void World::ApplyQueuedMoves() {
  // Taken out first because RequestParent may run callbacks that queue further moves; those are
  // applied when the guard of their own walk ends.
  auto moves = std::move(m_QueuedMoves);
  m_QueuedMoves.clear();
  for (const QueuedMove& move : moves) {
    GameObject* object = move.object.Get();
    GameObject* parent = move.parent.Get();
    if (!object || object->IsDestroying() || (!move.toRoot && !parent)) continue;
    RequestParent(*object, parent, move.siblingIndex);
  }
}

// ---- Frame steps --------------------------------------------------------------------------

void World::RunStart() {
  // Entries queued by a Start go into the emptied member and run on the next call, so the loop's
  // own vector does not change under it.
  auto queue = std::move(m_StartQueue);
  m_StartQueue.clear();
  for (const Ref<Component>& handle : queue) {
    Component* component = handle.Get();
    if (!component) continue;
    component->m_IsStartQueued = false;
    // A component that stopped being live before its Start is queued again when it returns.
    if (!component->m_IsLive || component->m_HasStarted || component->m_IsDestroying) continue;
    component->m_HasStarted = true;
    component->Start();
  }
}

void World::RunUpdate() {
  RunTicked(m_Updating, &Component::Update, &Component::m_HasNoUpdate, &Component::m_UpdateIndex);
}

void World::RunLateUpdate() {
  RunTicked(m_LateUpdating, &Component::LateUpdate, &Component::m_HasNoLateUpdate,
            &Component::m_LateUpdateIndex);
}

void World::RunTicked(std::vector<Component*>& list, void (Component::*step)(),
                      bool Component::*hasNoStep, std::size_t Component::*index) {
  // While this is above zero, CompactTicked does nothing; otherwise it could shift slots under the
  // loop and make it skip components.
  ++m_TickDepth;
  // Components added during the walk are appended and wait for their Start next frame.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (!component || !component->m_IsLive || !component->m_HasStarted || component->m_IsDestroying)
      continue;
    (component->*step)();
    if (component->*hasNoStep && list[i] == component) {
      list[i] = nullptr;
      component->*index = list.size();  // in no slot
      m_HasDeadTicked = true;
    }
  }
  --m_TickDepth;
}

void World::Untick(Component& component) {
  m_Ticked[component.m_TickedIndex] = nullptr;
  for (auto [list, index] : {std::pair{&m_Updating, &Component::m_UpdateIndex},
                             std::pair{&m_LateUpdating, &Component::m_LateUpdateIndex}}) {
    // A component that has left a step list keeps an old index, which may be out of range or,
    // after compaction and later appends, name another component's slot. Comparing the pointer
    // keeps that other component ticking.
    if (component.*index < list->size() && (*list)[component.*index] == &component)
      (*list)[component.*index] = nullptr;
  }
  m_HasDeadTicked = true;
}

void World::DestroyPending() {
  // Destroys asked for by OnDisable or OnDestroy join the queue and go in this same step.
  for (std::size_t i = 0; i < m_DestroyQueue.size(); ++i) {
    if (Object* object = Object::Resolve(m_DestroyQueue[i])) DestroyNow(*object);
  }
  m_DestroyQueue.clear();
  CompactTicked();
}

void World::CompactTicked() {
  if (!m_HasDeadTicked || m_TickDepth > 0) return;
  for (auto [list, index] : {std::pair{&m_Ticked, &Component::m_TickedIndex},
                             std::pair{&m_Updating, &Component::m_UpdateIndex},
                             std::pair{&m_LateUpdating, &Component::m_LateUpdateIndex}}) {
    // Slides the remaining pointers forward in their old order and corrects each index on the way:
    // A, null, B becomes A, B with indices 0 and 1, and the size drops from 3 to 2.
    std::size_t kept = 0;
    for (Component* component : *list) {
      if (!component) continue;
      component->*index = kept;
      (*list)[kept++] = component;
    }
    list->resize(kept);
  }
  m_HasDeadTicked = false;
}

// ---- Scenes -------------------------------------------------------------------------------

void World::BeginSceneBuild() { m_IsBuildingScene = true; }

void World::EndSceneBuild() {
  // Cleared before the walk, so that components added by an Awake wake at once. Roots from before
  // the build are walked too, but their woken components are skipped.
  m_IsBuildingScene = false;
  for (std::size_t i = 0; i < m_Roots.size(); ++i) PropagateAwake(*m_Roots[i]);
}

void World::DestroySceneObjects() {
  // Ids are gathered first because DestroyNow erases from m_Roots, which would break a loop over
  // it. The closing DestroyPending takes what the callbacks queued.
  std::vector<ObjectId> doomed;
  for (const auto& root : m_Roots)
    if (!root->m_IsKept) doomed.push_back(root->Id());
  for (ObjectId id : doomed)
    if (Object* object = Object::Resolve(id)) DestroyNow(*object);
  DestroyPending();
}

void World::DestroyAll() {
  // With the kept mark gone, DestroySceneObjects spares none of these roots.
  for (auto& root : m_Roots) root->m_IsKept = false;
  DestroySceneObjects();
}

void World::NotifyFocus(bool hasFocus) {
  // The count is fixed up front, so components added by a callback miss this notice. Null slots
  // belong to destroyed components not yet compacted away.
  const std::size_t count = m_Ticked.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* component = m_Ticked[i]; component && component->m_IsLive)
      component->OnApplicationFocus(hasFocus);
}

void World::NotifyPause(bool paused) {
  const std::size_t count = m_Ticked.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* component = m_Ticked[i]; component && component->m_IsLive)
      component->OnApplicationPause(paused);
}

void World::NotifyQuit() {
  const std::size_t count = m_Ticked.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* component = m_Ticked[i]; component && component->m_IsLive)
      component->OnApplicationQuit();
}

}  // namespace engine
