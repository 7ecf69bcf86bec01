#pragma once
// GameObject: a named node of the scene tree that carries components.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A node of the scene tree: a name, an active flag, a parent, ordered children and components.
// Made by World::CreateObject and freed by the World at the end of the frame it was destroyed
// in, with all its children and components. An object is active in the hierarchy when it and
// all its ancestors are active; only then are its components live.
class GameObject final : public Object {
public:
  ~GameObject() override;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  // The names from the root down, joined with '/': "Canvas/Dialog/Button" (logs and tests).
  std::string Path() const;

  bool IsActiveSelf() const { return m_IsActiveSelf; }
  bool IsActiveInHierarchy() const;
  void SetActive(bool isActive);

  GameObject* Parent() const { return m_Parent; }
  // Moves this object under `parent` (null: a root), last among its siblings. Queued while the
  // tree is being walked. Refused with a log when `parent` is this object or below it.
  void SetParent(GameObject* parent);
  std::size_t ChildCount() const { return m_Children.size(); }
  GameObject& Child(std::size_t index) const { return *m_Children[index]; }
  std::vector<GameObject*> Children() const;
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // The descendant at a relative path of names ("Panel/OkButton"), or null.
  GameObject* FindChild(std::string_view path) const;

  // Marks this object's root to survive scene changes (with the whole tree under it).
  void KeepAcrossScenes();
  bool IsKeptAcrossScenes() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : m_Components)
      if (auto* found = dynamic_cast<T*>(component.get()); found && !found->IsDestroying())
        return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_Components)
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !typed->IsDestroying())
        found.push_back(typed);
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : m_Children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->m_Parent)
      if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
  friend class World;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);

  std::string m_Name;
  bool m_IsActiveSelf = true;
  bool m_IsKept = false;  // on roots only
  GameObject* m_Parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T>
T* Component::GetComponent() const {
  return m_GameObject->GetComponent<T>();
}

// Shows or hides the object a scene setting points at, when it is still there.
void SetActive(const Ref<GameObject>& object, bool isActive);

}  // namespace engine
