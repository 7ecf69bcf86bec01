/*
 * Holds a tree node's own state and answers questions about it by walking parent links up or child
 * lists down. Activation, moves in the tree and attached components are passed on to the World, so
 * the object needs its World pointer before any of these calls.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_Name(std::move(name)) {
  m_World = &world;
}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  if (!m_Parent) return m_Name;
  return m_Parent->Path() + "/" + m_Name;
}

bool GameObject::IsActiveInHierarchy() const {
  for (const GameObject* object = this; object; object = object->m_Parent)
    if (!object->m_IsActiveSelf) return false;
  return true;
}

void GameObject::SetActive(bool isActive) {
  // Setting the same value again stops here, so the World hears of real changes alone. The flag is
  // stored before the call, so the World already sees the new state.
  if (m_IsActiveSelf == isActive) return;
  m_IsActiveSelf = isActive;
  GetWorld().OnActiveChanged(*this);
}

void GameObject::SetParent(GameObject* parent) {
  GetWorld().RequestParent(*this, parent,
                           parent ? parent->ChildCount() : GetWorld().Roots().size());
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> children;
  children.reserve(m_Children.size());
  for (const auto& child : m_Children) children.push_back(child.get());
  return children;
}

std::size_t GameObject::SiblingIndex() const {
  if (!m_Parent) {
    auto roots = GetWorld().Roots();
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
  }
  const auto& siblings = m_Parent->m_Children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  GetWorld().RequestParent(*this, m_Parent, index);
}

// Takes one name per pass: "Panel/OkButton" looks for "Panel", leaves "OkButton", then ends with
// an empty path. An empty path returns this object. The first match not being destroyed is taken
// with no going back, so a later sibling of the same name is not searched.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->m_Children)
      if (child->m_Name == name && !child->IsDestroying()) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

void GameObject::KeepAcrossScenes() {
  GameObject* root = this;
  while (root->m_Parent) root = root->m_Parent;
  root->m_IsKept = true;
}

// Reads the flag of the present root, so the answer can change when the object moves to another
// tree.
bool GameObject::IsKeptAcrossScenes() const {
  const GameObject* root = this;
  while (root->m_Parent) root = root->m_Parent;
  return root->m_IsKept;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  // Both back pointers must be in place before the World is told, since GetWorld and the
  // component's GetComponent dereference them unchecked.
  added.m_GameObject = this;
  added.m_World = m_World;
  m_Components.push_back(std::move(component));
  GetWorld().OnComponentAttached(added);
}

void SetActive(const Ref<GameObject>& object, bool isActive) {
  if (GameObject* live = object.Get()) live->SetActive(isActive);
}

}  // namespace engine
